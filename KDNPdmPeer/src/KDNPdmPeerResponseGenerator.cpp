// Seeded responses of any size.

#include "KDNPdmPeerResponseGenerator.h"

#include <cstdio>
#include <random>

#include "KDNPdmPeerXml.h"

namespace {

// A key of 32 hexadecimal digits, as the server gives them.
std::string GeneratedKey(std::mt19937_64& ioEngine) {
  char text[40];
  // Two declarators, not two arguments of one call: the first draw is then surely the high half,
  // while the order in which call arguments are evaluated is left to the compiler. Each half is
  // padded to 16 digits, so a small draw still gives a key of 32.
  const unsigned long long high = ioEngine(), low = ioEngine();
  std::snprintf(text, sizeof text, "%016llX%016llX", high, low);
  return text;
}

void GeneratedAttribute(std::string& ioOut, const std::string& iName, const std::string& iValue) {
  ioOut += "<a name=\"";
  ioOut += KDNPdmPeerEscape(iName, true);
  ioOut += "\">";
  ioOut += KDNPdmPeerEscape(iValue);
  ioOut += "</a>";
}

void GeneratedEntry(std::string& ioOut, const char* iName, const std::string& iValue) {
  ioOut += "<v name=\"";
  ioOut += iName;
  ioOut += "\">";
  ioOut += KDNPdmPeerEscape(iValue);
  ioOut += "</v>";
}

// An empty list takes the default and draws nothing, which also keeps the modulo away from zero.
// The result is a reference into the list or to the default, so both must outlive its use; the
// caller's defaults are static.
const std::string& GeneratedPick(const std::vector<std::string>& iFrom, std::mt19937_64& ioEngine,
                                 const std::string& iDefault) {
  return iFrom.empty() ? iDefault : iFrom[ioEngine() % iFrom.size()];
}

}  // namespace

std::string KDNPdmPeerGenerateResponse(const KDNPdmPeerResponseShape& iShape) {
  std::mt19937_64 engine(iShape.seed);
  const long objects = iShape.objects > 0 ? iShape.objects : 0;
  // Relations need objects for their ends: with no objects there are none, however many were asked
  // for, and the modulo by the object count further down cannot divide by zero.
  const long relations = objects > 0 && iShape.relations > 0 ? iShape.relations : 0;
  std::string out;
  out.reserve(static_cast<size_t>(objects) * 620 + static_cast<size_t>(relations) * 980 + 256);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response>\n<function name=\"";
  out += KDNPdmPeerEscape(iShape.functionName, true);
  out += "\">\n";

  std::vector<std::string> keys, classes;
  keys.reserve(static_cast<size_t>(objects));
  classes.reserve(static_cast<size_t>(objects));
  static const std::string defaultObjectClass = "Part", defaultRelationClass = "Part BOM";
  char number[32];
  for (long i = 0; i < objects; ++i) {
    keys.push_back(GeneratedKey(engine));
    classes.push_back(GeneratedPick(iShape.objectClasses, engine, defaultObjectClass));
    // Zero-padded to seven digits: object 42 is "P-0000042". The same text serves as item number,
    // part number and stem of the file name.
    std::snprintf(number, sizeof number, "P-%07ld", i);
    out += "<o>";
    GeneratedAttribute(out, iShape.keyAttribute, keys.back());
    GeneratedAttribute(out, iShape.classAttribute, classes.back());
    GeneratedAttribute(out, "item_number", number);
    GeneratedAttribute(out, "name", std::string("Bracket & plate <") + std::to_string(engine() % 1000) +
                                        "> \xC3\xA4\xC3\xB6\xC3\xBC \"M" + std::to_string(engine() % 24) + "\"");
    GeneratedAttribute(out, "state", engine() % 3 == 0 ? "Preliminary" : "Released");
    out += "<a name=\"KdnInfo\" type=\"GenericNameValueList\">";
    GeneratedEntry(out, "CatiaFileName", std::string(number) + ".CATPart");
    GeneratedEntry(out, "CatiaPartNumber", number);
    GeneratedEntry(out, "KdnIsEditAllowed", engine() % 2 ? "true" : "false");
    GeneratedEntry(out, "KdnLastUpdate", std::to_string(1600000000 + engine() % 100000000));
    out += "</a></o>\n";
  }
  for (long i = 0; i < relations; ++i) {
    // The ends are drawn independently, so a relation may join an object to itself and the same
    // pair may come twice; a reader must not expect a tree.
    const size_t left = engine() % static_cast<unsigned long long>(objects);
    const size_t right = engine() % static_cast<unsigned long long>(objects);
    out += "<r>";
    GeneratedAttribute(out, iShape.keyAttribute, GeneratedKey(engine));
    const std::string& relationClass = GeneratedPick(iShape.relationClasses, engine, defaultRelationClass);
    GeneratedAttribute(out, iShape.classAttribute, relationClass);
    // When the schema uses one attribute for both, the class is written once; otherwise the
    // element would carry that attribute twice.
    if (iShape.relationClassAttribute != iShape.classAttribute)
      GeneratedAttribute(out, iShape.relationClassAttribute, relationClass);
    GeneratedAttribute(out, "Left", keys[left]);
    GeneratedAttribute(out, "Right", keys[right]);
    GeneratedAttribute(out, "Class1", classes[left]);
    GeneratedAttribute(out, "Class2", classes[right]);
    out += "<a name=\"KdnInfo\" type=\"GenericNameValueList\">";
    GeneratedEntry(out, "CatiaInstanceName", "Instance." + std::to_string(i + 1));
    static const char* const matrix[] = {"CatiaMatrix11", "CatiaMatrix12", "CatiaMatrix13", "CatiaMatrix14",
                                         "CatiaMatrix21", "CatiaMatrix22", "CatiaMatrix23", "CatiaMatrix24",
                                         "CatiaMatrix31", "CatiaMatrix32", "CatiaMatrix33", "CatiaMatrix34"};
    // Row by row, four to a row: 0, 5 and 10 are the diagonal; 3, 7 and 11 are the translation,
    // from -10000 to 9999. The cast comes before the subtraction because an unsigned draw below
    // 10000 would wrap.
    for (int m = 0; m < 12; ++m) {
      const bool diagonal = m == 0 || m == 5 || m == 10;
      const bool translation = m % 4 == 3;
      GeneratedEntry(out, matrix[m],
                     diagonal ? "1" : translation ? std::to_string(static_cast<long>(engine() % 20000) - 10000) : "0");
    }
    out += "</a></r>\n";
  }
  out += "</function>\n</response>\n";
  return out;
}
