#pragma once
// Internal to engine/render: OpenGL types appear here.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine {

// A linked GLSL program. Sources are bodies without a #version line: the prefix for desktop
// GL 3.3 core or GLES 3.0 is put in front, so one body serves both.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // The first line (or lines) every shader of ours starts with.
    static std::string prefix(bool es);
    // false, with the compiler's log in `error`, when it does not compile or link.
    bool build(std::string_view vertex, std::string_view fragment, std::string_view defines, bool es,
               std::string& error);
    bool valid() const { return id_ != 0; }
    // Its last build did not compile or link: a program built on first use is not tried again.
    bool failed() const { return failed_; }
    // Deletes the program: unbuilt again, as if new.
    void release();
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name);

    void set(const char* name, int v) { glUniform1i(uniform(name), v); }
    void set(const char* name, float v) { glUniform1f(uniform(name), v); }
    void set(const char* name, const Vec2& v) { glUniform2f(uniform(name), v.x, v.y); }
    void set(const char* name, const Vec3& v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
    void set(const char* name, const Vec4& v) { glUniform4f(uniform(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const Mat4& m);
    void set(const char* name, const float* v, int count) { glUniform1fv(uniform(name), count, v); }
    void set(const char* name, const Vec3* v, int count) { glUniform3fv(uniform(name), count, &v[0].x); }
    void set(const char* name, const Vec4* v, int count) { glUniform4fv(uniform(name), count, &v[0].x); }

private:
    GLuint id_ = 0;
    bool failed_ = false;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
