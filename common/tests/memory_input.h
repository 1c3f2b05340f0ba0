// A stream over a text held in memory, for the reader tests.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace testinput {

struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// A stream over `text`, kept alive with the stream.
class Input {
 public:
  explicit Input(std::string text) : text_(std::move(text)) {
    // An empty memory stream is refused by some C libraries: read /dev/null.
    file_.reset(text_.empty() ? std::fopen("/dev/null", "r")
                              : fmemopen(text_.data(), text_.size(), "r"));
  }
  std::FILE* get() const { return file_.get(); }
  // Everything not read yet.
  std::string rest() const {
    std::string r;
    for (int c; (c = std::getc(file_.get())) != EOF;) r += static_cast<char>(c);
    return r;
  }

 private:
  std::string text_;
  File file_;
};

}  // namespace testinput
