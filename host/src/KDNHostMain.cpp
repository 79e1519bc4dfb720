// kdn-host: the headless host program (KDNHost.h).

#include <iostream>
#include <string>
#include <vector>

#include "KDNHost.h"

int main(int argc, char** argv) {
  std::vector<std::string> Arguments;
  for (int i = 1; i < argc; i++) Arguments.emplace_back(argv[i]);
  return KDNHost::Main(Arguments, std::cout, std::cerr);
}
