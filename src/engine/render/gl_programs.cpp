/*
 * Turns one pair of shader texts into up to four programs, with or without a picture and a mask,
 * by putting different switches in front. Use picks the variant, builds it if its name is still 0,
 * makes it current and then sets the mask's uniforms. Building, using and destroying all need a
 * current GL context.
 */
#include "engine/render/gl_programs.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include <stdexcept>

namespace tesslo {
namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec4 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 pixelUv;
out vec4 pixelColor;
#if MASKED
uniform mat4 clipToMask;
out vec2 maskPoint;
#endif

void main() {
  gl_Position = position;
  pixelUv = uv;
  pixelColor = color;
#if MASKED
  vec4 point = clipToMask * position;
  maskPoint = point.xy / point.w;
#endif
})";

constexpr const char* kFragmentShader = R"(
precision highp float;
uniform highp sampler2D picture;
in vec2 pixelUv;
in vec4 pixelColor;
out vec4 result;
#if MASKED
uniform highp sampler2D mask;
uniform vec2 maskLines[4];
uniform vec2 maskUv[4];
in vec2 maskPoint;

vec2 Across(int cell) {
  vec2 span = max(maskLines[cell + 1] - maskLines[cell], 1e-6);
  return (maskUv[cell + 1] - maskUv[cell]) * clamp((maskPoint - maskLines[cell]) / span, 0.0, 1.0);
}
#endif

void main() {
  result = pixelColor;
#if TEXTURED
  result *= texture(picture, pixelUv);
#endif
#if MASKED
  result *= texture(mask, maskUv[0] + Across(0) + Across(1) + Across(2)).a;
#endif
})";

GLuint Build(bool isTextured, bool isMasked) {
  const std::string switches = fmt::format(
      "#version 300 es\n#define TEXTURED {:d}\n#define MASKED {:d}\n", isTextured, isMasked);
  const GLuint program = glCreateProgram();
  for (const auto& [stage, body] : {std::pair(GL_VERTEX_SHADER, kVertexShader),
                                    std::pair(GL_FRAGMENT_SHADER, kFragmentShader)}) {
    const GLuint shader = glCreateShader(stage);
    // The switches go first because #version must precede everything else.
    const char* source[] = {switches.c_str(), body};
    glShaderSource(shader, 2, source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader, which lives on while attached to the program.
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint isLinked = GL_FALSE;
  // A shader that failed to compile also fails the link, so this one check covers both stages.
  glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
  if (isLinked) return program;

  char reason[512] = "";
  glGetProgramInfoLog(program, sizeof reason, nullptr, reason);
  glDeleteProgram(program);
  throw std::runtime_error(fmt::format("the graphics driver rejects a shader: {}", reason));
}

}  // namespace

GlPrograms::~GlPrograms() {
  glUseProgram(0);
  for (const auto& pair : programs_) {
    for (const Program& program : pair) glDeleteProgram(program.name);
  }
}

void GlPrograms::Use(bool isTextured, const ShapeMask* mask) {
  Program& program = programs_[isTextured][mask != nullptr];
  if (!program.name) {
    // If Build throws, the name stays 0 and the next call tries again.
    program.name = Build(isTextured, mask != nullptr);
    // Asking the driver waits for its thread to catch up, so it is asked once.
    const auto uniform = [&](const char* name) { return glGetUniformLocation(program.name, name); };
    program.mask = uniform("mask");
    program.clipToMask = uniform("clipToMask");
    program.maskLines = uniform("maskLines");
    program.maskUv = uniform("maskUv");
  }
  glUseProgram(program.name);
  if (!mask) return;
  // Uniforms go to the current program, so this follows glUseProgram; `picture` is never set and
  // stays at unit 0.
  glUniform1i(program.mask, kMaskUnit);
  glUniformMatrix4fv(program.clipToMask, 1, GL_FALSE, &mask->clipToLocal[0].x);
  glUniform2fv(program.maskLines, 4, &mask->grid.lines[0].x);
  glUniform2fv(program.maskUv, 4, &mask->grid.uv[0].x);
}

}  // namespace tesslo
