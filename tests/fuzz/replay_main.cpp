// Runs a fuzz target's entry point once over each file given (a folder: every file under it; @LIST: every
// path listed in the file LIST, one a line; a path that does not exist is skipped), the way libFuzzer
// replays a corpus, and says how many ran.
// A fault aborts the run through the sanitizers, as it would under libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

bool Run(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
    return false;
  }
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("@")) {
      std::ifstream list(arg.substr(1));
      for (std::string line; std::getline(list, line);) {
        if (!line.empty()) files.emplace_back(line);
      }
    } else if (!std::filesystem::exists(arg)) {
      // A target's corpus folder exists once it holds a first finding.
      std::printf("replay: no %s, skipped\n", arg.c_str());
    } else if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(arg)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    } else {
      files.emplace_back(arg);
    }
  }
  std::size_t ran = 0;
  bool readable = true;
  for (const auto& file : files) {
    if (Run(file)) {
      ++ran;
    } else {
      readable = false;
    }
  }
  std::printf("replay: %zu inputs ran\n", ran);
  return readable && ran > 0 ? 0 : 1;
}
