// A fresh virtual PC working in a scratch folder of its own, in the game's
// graphics mode with the mouse driver loaded: where screen tests start.
// And a word-file record as its 162 stored bytes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "shared/DEF.h"
#include "support/expected_bytes.h"
#include "support/headless_pc.h"
#include "support/run_program.h"

class GamePc : public HeadlessPc {
 protected:
  void SetUp() override {
    HeadlessPc::SetUp();
    ASSERT_TRUE(getcwd(old_cwd_, sizeof old_cwd_));
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    fg_setmode(20);
    fg_mouseini();
  }
  void TearDown() override {
    EXPECT_EQ(chdir(old_cwd_), 0);
    HeadlessPc::TearDown();
  }

  TempDir dir_;

 private:
  char old_cwd_[4096] = {};
};

// One record's bytes, written by the test support (not the game's
// encoder): each field as its length byte and 80 bytes, the bytes behind
// the length zero.
inline std::string record_bytes(const std::string& phrase, const std::string& hint) {
  return expected::word_record_string(phrase, hint);
}
