/*
 * Writes SVG text to a file, hands it to an outside program and turns the resulting PNG into
 * pixels that a test can compare with a colour. renderSvg writes, converts and reads in that order
 * and stops at the first step that fails, with `error` set. wellFormedXml shares the writing and
 * the command step but needs no picture. Both put their files beside `stem`, so its directory has
 * to exist first; ScratchDirectory makes one.
 */
#include "svg_picture.h"

#include <png.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// Runs the command line, its error output into `log`; true on status 0.
bool run(const std::string& command, const std::string& log, std::string& error) {
  const int status = std::system((command + " 2>" + log).c_str());
  if (status == 0) return true;
  std::ifstream in(log);
  std::string line;
  std::getline(in, line);
  error = command + ": status " + std::to_string(WEXITSTATUS(status)) + ": " + line;
  return false;
}

bool readPng(const std::string& path, Picture& picture, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": " + image.message;
    return false;
  }
  // Set between the two read calls: libpng then converts whatever the file holds to four bytes a
  // pixel, the layout of Pixel.
  image.format = PNG_FORMAT_RGBA;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.assign(static_cast<std::size_t>(image.width) * image.height, Pixel{});
  // The row stride of 0 means rows packed without gaps, as Picture::at expects.
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
  const char* base = std::getenv("TMPDIR");
  path_ = std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/charts-test-XXXXXX";
  // mkdtemp fills in the X's in path_ itself; after a failure path_ is empty and the destructor
  // removes nothing.
  if (mkdtemp(path_.data()) == nullptr) path_.clear();
}

ScratchDirectory::~ScratchDirectory() {
  if (path_.empty() || std::getenv("KEEP_PICTURES") != nullptr) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

bool renderSvg(const std::string& svg, const std::string& stem, Picture& picture,
               std::string& error) {
  if (!writeText(stem + ".svg", svg)) {
    error = stem + ".svg: cannot write";
    return false;
  }
  if (!run("rsvg-convert --format=png --output='" + stem + ".png' '" + stem + ".svg'",
           stem + ".log", error)) {
    return false;
  }
  return readPng(stem + ".png", picture, error);
}

Pixel colourOf(const std::string& hex) {
  const auto channel = [&](int i) {
    // The pairs start at 1, 3 and 5: "#D55E00" gives 213, 94 and 0.
    return static_cast<std::uint8_t>(std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16));
  };
  return {channel(0), channel(1), channel(2), 255};
}

bool near(const Pixel& pixel, const Pixel& colour, int tolerance) {
  const auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
  // Alpha is held to a floor instead of the tolerance, so an unpainted pixel (0, 0, 0, 0) does not
  // pass for black.
  return pixel.a > 200 && close(pixel.r, colour.r) && close(pixel.g, colour.g) &&
         close(pixel.b, colour.b);
}

bool wellFormedXml(const std::string& svg, const std::string& stem, std::string& error) {
  if (!writeText(stem + ".svg", svg)) {
    error = stem + ".svg: cannot write";
    return false;
  }
  return run("xmllint --noout --nonet '" + stem + ".svg'", stem + ".xmllog", error);
}
