#ifndef KDNPdmPeerResponseGenerator_h
#define KDNPdmPeerResponseGenerator_h
// Server responses of a chosen size made from a seed: the same shape and
// seed give the same text, byte for byte, on every machine. For benchmarks of
// the response readers and for tests that need large answers.
//
// The text is a response as the SOAP client writes it: a root "response"
// with one "function" child; the objects are "o" children of "function", the
// relations "r" children after them. Every object carries its key, its
// class, a name (with characters that must be escaped), a state, a number
// and a KdnInfo list (file name, part number, edit permission, last update);
// every relation its key, its class, "Left" and "Right" (keys of generated
// objects) and "Class1"/"Class2" (their classes), an instance name and a
// placement matrix in its KdnInfo list.

#include <string>
#include <vector>

struct KDNPdmPeerResponseShape {
  unsigned long long seed = 1;
  long objects = 1000;
  long relations = 1000;
  std::string functionName = "expand";
  // The schema's key and class attribute names, and the classes drawn from.
  std::string keyAttribute = "id";
  std::string classAttribute = "itemtype";
  std::string relationClassAttribute = "reltype";
  std::vector<std::string> objectClasses = {"Part"};
  std::vector<std::string> relationClasses = {"Part BOM"};
};

std::string KDNPdmPeerGenerateResponse(const KDNPdmPeerResponseShape& iShape);

#endif
