#include "lifecycle/recorded_clock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "console/visible_text.h"

namespace {

// Largest text exactDecimal can give: 39 integer digits, a point, and at most
// 149 fraction digits (the smallest subnormal Single is 2^-149).
constexpr std::size_t maxDecimalLength = 200;

// Writes the exact decimal of `value` into `buffer`; returns its length.
std::size_t formatExactDecimal(Single value, char (&buffer)[maxDecimalLength + 16]) {
  if (value == 0) {
    buffer[0] = '0';
    buffer[1] = '\0';
    return 1;
  }
  // value = M * 2^(exponent - 24) with a 24-bit M, so it has at most
  // 24 - exponent binary fraction digits, and as many decimal ones: each
  // halving adds exactly one decimal digit. The C library prints a double's
  // exact expansion when asked for that many digits (and a Single is a
  // double exactly).
  int exponent = 0;
  std::frexp(value, &exponent);
  const int fractionDigits = exponent >= 24 ? 0 : 24 - exponent;
  int length =
      std::snprintf(buffer, sizeof buffer, "%.*f", fractionDigits, static_cast<double>(value));
  if (length < 0) length = 0;
  std::size_t size = static_cast<std::size_t>(length);
  if (std::memchr(buffer, '.', size) != nullptr) {
    while (size > 0 && buffer[size - 1] == '0') --size;
    if (size > 0 && buffer[size - 1] == '.') --size;
  }
  buffer[size] = '\0';
  return size;
}

// A line of the file in a message: at most 40 bytes of it, controls escaped.
std::string printable(std::string_view text) {
  std::string out = visibleText(text.substr(0, 40));
  if (text.size() > 40) out += "...";
  return out;
}

bool isDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == 0) return false;
  if (i == text.size()) return true;
  if (text[i] != '.') return false;
  const std::size_t fractionStart = ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i == text.size() && i > fractionStart;
}

// The message for one line, or empty when it is a clock reading.
std::string checkReading(std::string_view line, Single& reading) {
  if (line.empty()) return "empty line; expected a clock reading";
  if (!isDecimal(line)) {
    return "'" + printable(line) +
           "' is not a clock reading (seconds since midnight, "
           "e.g. 45296.78125)";
  }
  if (line.size() > maxDecimalLength) return "'" + printable(line) + "' is too long";
  const std::string copy(line);
  const double value = std::strtod(copy.c_str(), nullptr);
  if (!(value < 86400.0)) {
    return "'" + printable(line) + "' is not a time of day (at most 86399.99 seconds)";
  }
  // Only the canonical exact text counts, so that a file says bit for bit
  // which Single each reading was.
  reading = static_cast<Single>(value);
  const std::string exact = exactDecimal(reading);
  if (exact != line) {
    if (static_cast<double>(reading) == value) {
      return "'" + printable(line) + "' is the reading " + exact +
             " written another way; a record holds it as " + exact;
    }
    return "'" + printable(line) + "' is not the exact value of a reading (the nearest is " +
           exact + ")";
  }
  const auto hundredths =
      static_cast<std::uint32_t>(std::llround(static_cast<double>(reading) * 100.0));
  if (hundredths > 8'639'999 || secondsFromHundredths(hundredths) != reading) {
    return "'" + printable(line) +
           "' is no reading of the clock (not a whole number of "
           "hundredths of a second)";
  }
  return {};
}

}  // namespace

std::string exactDecimal(Single value) {
  char buffer[maxDecimalLength + 16];
  const std::size_t size = formatExactDecimal(value, buffer);
  return std::string(buffer, size);
}

namespace {

// More readings than this is no session record (a run takes 30,000).
constexpr std::size_t maxReadings = 10'000'000;

// Takes the text piece by piece; lines are checked as soon as they are whole,
// and a line that grows past the longest reading is refused before its end.
class ReadingsParser {
 public:
  explicit ReadingsParser(std::string_view fileName) : fileName_(fileName) {}

  // False once the text is known to be no clock record.
  bool feed(std::string_view text) {
    while (!text.empty() && result_.error.empty()) {
      const auto end = text.find('\n');
      pending_.append(text.substr(0, end));
      if (end == std::string_view::npos) {
        if (pending_.size() > maxDecimalLength) {
          ++lineNumber_;
          fail("'" + printable(std::string_view(pending_).substr(0, 40)) +
               "...' is not a clock reading (the line is far too long)");
        }
        break;
      }
      ++lineNumber_;
      Single reading = 0;
      if (const std::string message = checkReading(pending_, reading); !message.empty()) {
        fail(message);
      } else if (result_.readings.size() == maxReadings) {
        fail("more than " + std::to_string(maxReadings) + " readings; this is no session record");
      } else {
        result_.readings.push_back(reading);
      }
      pending_.clear();
      text.remove_prefix(end + 1);
    }
    return result_.error.empty();
  }

  ClockReadingsParse finish() {
    if (result_.error.empty() && !pending_.empty()) {
      ++lineNumber_;
      fail("the last line has no line end (the file is cut short)");
    }
    return std::move(result_);
  }

 private:
  void fail(std::string_view message) {
    result_.readings.clear();
    result_.error =
        visibleText(fileName_) + ":" + std::to_string(lineNumber_) + ": " + std::string(message);
  }

  std::string_view fileName_;
  ClockReadingsParse result_;
  std::string pending_;
  std::size_t lineNumber_ = 0;
};

}  // namespace

ClockReadingsParse parseClockReadings(std::string_view text, std::string_view fileName) {
  ReadingsParser parser(fileName);
  parser.feed(text);
  return parser.finish();
}

ClockReadingsParse loadClockReadings(const std::string& fileName) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) {
    return {{}, visibleText(fileName) + ": cannot read the clock record: " + std::strerror(errno)};
  }
  ReadingsParser parser(fileName);
  char block[64 * 1024];
  std::size_t got = 0;
  bool good = true;
  while (good && (got = std::fread(block, 1, sizeof block, file)) > 0) {
    good = parser.feed(std::string_view(block, got));
  }
  const bool failed = good && std::ferror(file) != 0;
  const int readError = errno;
  std::fclose(file);
  if (failed) {
    return {{},
            visibleText(fileName) + ": cannot read the clock record: " + std::strerror(readError)};
  }
  return parser.finish();
}

Single ReplayedClock::clockSeconds() {
  if (next_ >= readings_.size()) throw ClockReadingsRanOut{next_};
  return readings_[next_++];
}

std::optional<RecordingClock> RecordingClock::open(const std::string& fileName, TimeOfDay& source,
                                                   std::string& error) {
  std::string problem;
  std::optional<AtomicFile> file = AtomicFile::open(fileName, problem);
  if (!file) {
    // "FILE: reason" from the writer, said as what could not be done.
    const std::string prefix = visibleText(fileName) + ": ";
    const std::string reason =
        problem.compare(0, prefix.size(), prefix) == 0 ? problem.substr(prefix.size()) : problem;
    error = visibleText(fileName) + ": cannot record the clock: " + reason;
    return std::nullopt;
  }
  return RecordingClock(std::move(*file), source);
}

Single RecordingClock::clockSeconds() {
  const Single reading = source_->clockSeconds();
  char buffer[maxDecimalLength + 16];
  std::size_t size = formatExactDecimal(reading, buffer);
  buffer[size++] = '\n';
  // A failed write is told by commit(); the session goes on meanwhile.
  file_.write(std::string_view(buffer, size));
  return reading;
}

bool RecordingClock::commit(std::string& error, std::string* notice) {
  return file_.commit(error, notice);
}
