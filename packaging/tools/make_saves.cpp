// Writes the generated save games of the README's pictures (DemoSaves.h) as files: anna.bin and
// bob.bin (two friends' save games) and options.bin (the game's options). The Windows checks
// (scripts/test-windows.sh) feed them to both builds of vt2-save-tool and to the window.
//   vt2-make-saves OUTDIR
#include <cstdio>
#include <fstream>
#include <string>

#include "DemoSaves.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file.flush());
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vt2-make-saves OUTDIR\n");
    return 2;
  }
  const std::string out = argv[1];
  if (!WriteFile(out + "/anna.bin", vt2::DemoSaveGame(7, {"Anna", "Anna", "Anna", "Bob"})) ||
      !WriteFile(out + "/bob.bin", vt2::DemoSaveGame(8, {"Bob", "Bob", "Bob", "Cy"})) ||
      !WriteFile(out + "/options.bin", vt2::DemoOptions())) {
    std::fprintf(stderr, "vt2-make-saves: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
