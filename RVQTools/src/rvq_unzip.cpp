// rvq_unzip -o -j -q -d FOLDER ARCHIVE: unpacks a structure archive
// (RVQArchiveTool.h).
#include <iostream>
#include <string>
#include <vector>

#include "RVQArchiveTool.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return RVQArchiveTool::UnzipMain(arguments, std::cerr);
}
