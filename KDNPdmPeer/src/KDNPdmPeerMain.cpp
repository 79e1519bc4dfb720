// The PDM peer as a program: installed under the names of the SOAP client and
// the file-transfer program (KDNPdmPeer.h).

#include <string>
#include <vector>

#include "KDNPdmPeer.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  return KDNPdmPeer::RunWithEnvironment(arguments);
}
