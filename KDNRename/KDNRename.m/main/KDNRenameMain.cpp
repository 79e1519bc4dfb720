// KDNRename: the rename tool's program (KDNRenameTool.h).

#include <iostream>

#include "KDNRenameTool.h"

int main(int argc, char** argv) { return KDNRename::Main(argc, argv, std::cout); }
