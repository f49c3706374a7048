# citybus_headers(TARGET DIR [RECURSE])
#
# Gives TARGET the headers of DIR (relative to the source root), included as "DIR/name.h",
# through a folder of links in the build tree: a target sees the headers it is given and the
# ones of the targets it links, never the whole repository.
#
# Headers in DIR/internal/ are what the folder keeps to itself (GL, Bullet, mixer wrappers).
# They are included as if they sat in DIR ("engine/render/gl_program.h"), but only TARGET and
# whoever links TARGET_internals (its white-box tests, a module built on the same library)
# can see them.
function(citybus_headers target dir)
  cmake_parse_arguments(H "RECURSE" "" "" ${ARGN})
  set(src ${PROJECT_SOURCE_DIR}/${dir})
  if(H_RECURSE)
    file(GLOB_RECURSE public CONFIGURE_DEPENDS RELATIVE ${src} ${src}/*.h)
  else()
    file(GLOB public CONFIGURE_DEPENDS RELATIVE ${src} ${src}/*.h)
  endif()
  list(FILTER public EXCLUDE REGEX "(^|/)internal/")
  file(GLOB private CONFIGURE_DEPENDS RELATIVE ${src}/internal ${src}/internal/*.h)

  set(root ${PROJECT_BINARY_DIR}/include/${target})
  _citybus_link_headers(${root}/public/${dir} ${src} "${public}")
  target_include_directories(${target} PUBLIC ${root}/public)
  if(private)
    _citybus_link_headers(${root}/internal/${dir} ${src}/internal "${private}")
    target_include_directories(${target} PRIVATE ${root}/internal)
    if(NOT TARGET ${target}_internals)
      add_library(${target}_internals INTERFACE)
      target_link_libraries(${target}_internals INTERFACE ${target})
    endif()
    target_include_directories(${target}_internals INTERFACE ${root}/internal)
  endif()
endfunction()

# Links every header of FILES (relative to FROM) into TO, dropping links left from an earlier run.
function(_citybus_link_headers to from files)
  file(REMOVE_RECURSE ${to})
  foreach(f IN LISTS files)
    get_filename_component(d ${to}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${d})
    file(CREATE_LINK ${from}/${f} ${to}/${f} SYMBOLIC)
  endforeach()
endfunction()
