/*
 * Compiles a vertex and a fragment body into one linked program and looks up its uniforms by name.
 * build puts the same head before both bodies, compiles each, links them, and swaps the result in
 * only on success. uniform then caches locations for that program, and the set overloads go
 * through it. They write to the program in use, so use() has to come before set().
 */
#include "engine/render/gl_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine {

namespace {
// Returns 0 on failure, with the stage and the driver's log in error; otherwise the caller owns
// the shader.
GLuint compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so log.data() is a terminated string even when the driver has
        // no log.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() { release(); }

// Also clears the failed mark, so a program that did not compile may be built again.
void GlProgram::release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    uniforms_.clear();
    failed_ = false;
}

std::string GlProgram::prefix(bool es) {
    // The common subset: explicit locations for inputs and outputs, no fixed-function names.
    return es ? "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\nprecision highp "
                "sampler2DShadow;\nprecision highp sampler2DArray;\n"
              : "#version 330 core\n";
}

bool GlProgram::build(std::string_view vertex, std::string_view fragment, std::string_view defines, bool es,
                      std::string& error) {
    // Set first, so that each early return below reports failure; only the end of a full build
    // clears it.
    failed_ = true;
    // GLSL wants #version ahead of everything but comments and blanks, so the defines follow the
    // prefix.
    const std::string head = prefix(es) + std::string(defines);
    const GLuint vs = compile(GL_VERTEX_SHADER, head + std::string(vertex), error);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, head + std::string(fragment), error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // While attached, the shaders are only marked for deletion; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return false;
    }
    // The old program stays usable until here, so after a failed rebuild valid() and failed() can
    // both be true.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    // Locations belong to one linked program and may differ in the next.
    uniforms_.clear();
    failed_ = false;
    return true;
}

// A name the program lacks is cached as -1 too, which glUniform calls silently ignore.
GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

void GlProgram::set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
