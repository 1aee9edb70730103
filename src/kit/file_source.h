// A host file as the resource formats read it: a library opened through
// dos::File, read and sought by the library routines.
#pragma once

#include "dos/files.h"
#include "resources/byte_source.h"

namespace kit {

class FileSource : public resources::ByteSource {
 public:
  explicit FileSource(dos::File& file) : file_(file) {}
  size_t read(uint8_t* buffer, size_t count) override {
    size_t got = 0;
    return file_.read(buffer, count, got) == dos::kOk ? got : 0;
  }
  bool seek(int64_t position) override { return file_.seek(position) == dos::kOk; }
  int64_t position() override { return file_.position(); }

 private:
  dos::File& file_;
};

}  // namespace kit
