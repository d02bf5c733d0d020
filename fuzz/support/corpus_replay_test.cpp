// Every input kept in a fuzz target's corpus (seeds and the reproducers of
// past findings) goes through the target's property checks again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/property.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> CorpusFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(KORVEN_FUZZ_CORPUS)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CorpusReplay, EveryKeptInputKeepsEveryProperty) {
  const auto files = CorpusFiles();
  ASSERT_FALSE(files.empty()) << "no inputs in " << KORVEN_FUZZ_CORPUS;
  for (const auto& file : files) {
    const std::string bytes = Bytes(file);
    try {
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    } catch (const fuzzing::BrokenProperty& broken) {
      ADD_FAILURE() << file.filename().string() << ": " << broken.what();
    }
  }
}

}  // namespace
