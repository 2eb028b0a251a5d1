// SVG pictures as a person sees them: rendered by rsvg-convert and read
// back pixel by pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // row by row from the top

  const Pixel& at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// Renders the SVG text with rsvg-convert into a PNG file beside `stem` and
// reads it; `error` says what failed.
bool renderSvg(const std::string& svg, const std::string& stem, Picture& picture,
               std::string& error);

// "#D55E00" as a pixel, and whether a pixel is within `tolerance` of it in
// every channel.
Pixel colourOf(const std::string& hex);
bool near(const Pixel& pixel, const Pixel& colour, int tolerance = 40);

// The SVG passes an XML parse (xmllint --noout); `error` holds its complaint.
bool wellFormedXml(const std::string& svg, const std::string& stem, std::string& error);

// A fresh directory for the files of one test, removed with what it holds
// at the end of the scope (kept when KEEP_PICTURES is set, to look at them).
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
