// rvq_zip [-0] [-q] [-j] [-m] ARCHIVE FILE...: packs files into an archive
// (RVQArchiveTool.h).
#include <iostream>
#include <string>
#include <vector>

#include "RVQArchiveTool.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return RVQArchiveTool::ZipMain(arguments, std::cerr);
}
