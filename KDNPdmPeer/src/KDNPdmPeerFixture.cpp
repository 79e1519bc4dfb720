// Fixtures of the store: the XML fixture format, the generated structure of
// the benchmarks, and the schema file made from a fixture.

#include "KDNPdmPeerFixture.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "CATFileIO.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"

namespace {

// No parts at all for an empty text.
std::vector<std::string> FixtureSplit(const std::string& iText, char iSeparator) {
  if (iText.empty()) return {};
  return KDNPdmPeerSplit(iText, iSeparator);
}

// Sixteen significant digits without trailing zeros: 10 gives "10" and 0.5 gives "0.5".
std::string FixtureNumber(double iValue) {
  char text[64];
  std::snprintf(text, sizeof text, "%.16g", iValue);
  return text;
}

// The placement entries of a structure relation: the instance name and the
// 4x4 matrix (identity orientation, the translation in row 4).
void FixturePlacement(KDNPdmPeerFixture::Entries& ioInfo, const std::string& iInstance, double iX, double iY,
                      double iZ) {
  // Without an instance name the sixteen matrix entries are still added, so a relation can be
  // placed but unnamed.
  if (!iInstance.empty()) ioInfo.emplace_back("CatiaInstanceName", iInstance);
  const double values[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {iX, iY, iZ, 1}};
  // Entry names count rows and columns from 1, so the translation lands in "CatiaMatrix41",
  // "CatiaMatrix42" and "CatiaMatrix43".
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      ioInfo.emplace_back("CatiaMatrix" + std::to_string(row + 1) + std::to_string(column + 1),
                          FixtureNumber(values[row][column]));
}

// A relation's edit right ("KdnIsEditAllowed") is the store's to keep: the
// store computes it for objects only.
bool FixtureEntries(const CATIDOMElement_var& iElement, KDNPdmPeerFixture::Entries& oAttributes,
                    KDNPdmPeerFixture::Entries& oInfo, std::string& oProblem, bool bRelation = false) {
  // Entries are appended in document order and repeated names are kept; the callers pass the empty
  // lists of a new item or relation.
  for (const CATIDOMElement_var& a : KDNPdmPeerChildren(iElement, "a"))
    oAttributes.emplace_back(KDNPdmPeerAttribute(a, "name"), KDNPdmPeerText(a));
  for (const CATIDOMElement_var& info : KDNPdmPeerChildren(iElement, "info")) {
    const std::string name = KDNPdmPeerAttribute(info, "name");
    // "KdnClass" is refused on items and relations alike, while "KdnIsEditAllowed" is refused on
    // an item and accepted on a relation.
    if (KDNPdmPeerIsDerivedKdnInfo(name) && !(bRelation && name == "KdnIsEditAllowed")) {
      oProblem = "the KdnInfo entry \"" + name + "\" is computed by the store and cannot be set by a fixture";
      return false;
    }
    oInfo.emplace_back(name, KDNPdmPeerText(info));
  }
  for (const auto& entry : oAttributes)
    if (entry.first.empty()) {
      oProblem = "an attribute without a name";
      return false;
    }
  return true;
}

// An absent or empty attribute leaves ioValue alone, so the fixture's default survives. Fields
// assigned straight from KDNPdmPeerAttribute lose theirs instead.
void FixtureSetIf(const CATIDOMElement_var& iElement, const char* iName, std::string& ioValue) {
  CATUnicodeString value;
  if (SUCCEEDED(iElement->GetAttribute(iName, value)) && value.GetLengthInChar() > 0)
    ioValue = KDNPdmPeerNarrow(value);
}

// A schema switch or setting name: letters and digits, a letter first (the
// switch becomes an element of that name).
bool FixtureIsSchemaName(const std::string& iName) {
  // The casts matter: isalpha and isalnum are undefined for negative values, which a plain char
  // can hold for bytes above 127.
  if (iName.empty() || !std::isalpha(static_cast<unsigned char>(iName[0]))) return false;
  for (const char c : iName)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// The elements inside the element's "schema" children, as XML text.
std::string FixtureSchemaElements(const CATIDOMElement_var& iElement) {
  // Several "schema" children add up to one text in document order; without any the text is empty,
  // and the schema writer then leaves it out.
  std::string text;
  for (const CATIDOMElement_var& schema : KDNPdmPeerChildren(iElement, "schema"))
    for (const CATIDOMElement_var& element : KDNPdmPeerChildren(schema)) text += KDNPdmPeerWriteElement(element);
  return text;
}

// The names of the form fields below an element, at any depth, in document
// order.
void FixtureFormAttributes(const CATIDOMElement_var& iElement, std::vector<std::string>* pNames) {
  // At each level the fields directly below the element come first, then those found deeper by the
  // recursion. Repeated names stay in the list; KDNPdmPeerSchemaOf drops them when it declares the
  // attributes.
  for (const CATIDOMElement_var& element : KDNPdmPeerChildren(iElement, "formAttribute"))
    pNames->push_back(KDNPdmPeerAttribute(element, "name"));
  for (const CATIDOMElement_var& element : KDNPdmPeerChildren(iElement)) FixtureFormAttributes(element, pNames);
}

// The form fields of a class's schema entry.
std::vector<std::string> FixtureSchemaFormAttributes(const CATIDOMElement_var& iElement) {
  // The search starts at the "schema" children, so a "formAttribute" placed anywhere else in the
  // class element is not collected.
  std::vector<std::string> names;
  for (const CATIDOMElement_var& schema : KDNPdmPeerChildren(iElement, "schema")) FixtureFormAttributes(schema, &names);
  return names;
}

// The relation class that relates a part to its CAD documents: the one the
// session's "KdnPartToCadDocRelation" names ("Part Document" without it);
// null when the fixture defines none.
const KDNPdmPeerFixture::RelationClass* PartDocumentRelation(const KDNPdmPeerFixture& f) {
  // If the session sets the name more than once, the last non-empty value wins. The returned
  // pointer leads into f.relationClasses and holds only as long as that vector is unchanged.
  std::string name = "Part Document";
  for (const auto& a : f.sessionAttributes)
    if (a.first == "KdnPartToCadDocRelation" && !a.second.empty()) name = a.second;
  for (const auto& c : f.relationClasses)
    if (c.name == name) return &c;
  return nullptr;
}

// A time as the store keeps it: "YYYY-MM-DDTHH:MM:SS.mmm".
bool FixtureIsStoreTime(const std::string& iText) {
  // In the pattern a "d" stands for any digit and every other character for itself. sizeof counts
  // the closing zero, so the text must be 23 characters long.
  static const char kShape[] = "dddd-dd-ddTdd:dd:dd.ddd";
  if (iText.size() != sizeof kShape - 1) return false;
  for (size_t i = 0; i < iText.size(); ++i)
    if (kShape[i] == 'd' ? !(iText[i] >= '0' && iText[i] <= '9') : iText[i] != kShape[i]) return false;
  return true;
}

}  // namespace

// The names the store works out itself. FixtureEntries refuses them so that a fixture cannot
// contradict the store; a newly computed entry belongs in this list too. The comparison is exact,
// including upper and lower case.
bool KDNPdmPeerIsDerivedKdnInfo(const std::string& iName) {
  static const std::set<std::string> derived = {
      "KdnIsEditAllowed",  "KdnIsCheckedOutBy",   "KdnIsCheckOutAllowed", "KdnIsCheckInAllowed",
      "KdnVersion",        "KdnHasVersion",       "KdnHasLatestVersion",  "KdnIsLatestVersion",
      "KdnHasFileVersion", "KdnPdmFileObjInfo",   "KdnFileObjectId",      "KdnLastUpdate",
      "KdnFileChecksum",   "KdnHasFile",          "CatiaFileName",        "KdnRelationKey",
      "KdnPrevGenPartNumber", "KdnPrevGenFileName", "KdnPrevGenVersion", "KdnClass",
      "KdnConfigId", "KdnSpecificCadFiles", "KdnSpecificCadFileInfos"};
  return derived.count(iName) > 0;
}

// Walks the children of the root once, in document order: repeated elements such as users, items
// and relations are appended, while a later single setting replaces an earlier one. On failure
// oFixture holds what was read up to the problem, so use it only after true. Whether a relation's
// ends or an item's class exist is not checked here.
bool KDNPdmPeerReadFixture(const std::string& iText, KDNPdmPeerFixture& oFixture, std::string& oProblem) {
  oFixture = KDNPdmPeerFixture();
  CATIDOMDocument_var document;
  if (!KDNPdmPeerParse(iText, "fixture", document, oProblem)) return false;
  CATIDOMElement_var root;
  document->GetDocumentElement(root);
  CATUnicodeString tag;
  root->GetTagName(tag);
  if (!(tag == "fixture")) {
    oProblem = "the root element is not \"fixture\"";
    return false;
  }
  KDNPdmPeerFixture& f = oFixture;
  f.name = KDNPdmPeerAttribute(root, "name");
  FixtureSetIf(root, "system", f.system);
  FixtureSetIf(root, "customization", f.customization);
  for (const CATIDOMElement_var& e : KDNPdmPeerChildren(root)) {
    CATUnicodeString t;
    e->GetTagName(t);
    const std::string what = KDNPdmPeerNarrow(t);
    if (what == "names") {
      // Each name is optional by itself: a "names" element that gives only "key" changes the key
      // attribute and leaves the other seven at their defaults.
      FixtureSetIf(e, "key", f.keyAttribute);
      FixtureSetIf(e, "class", f.classAttribute);
      FixtureSetIf(e, "relation", f.relationAttribute);
      FixtureSetIf(e, "relationship", f.relationshipAttribute);
      FixtureSetIf(e, "left", f.leftAttribute);
      FixtureSetIf(e, "right", f.rightAttribute);
      FixtureSetIf(e, "leftClass", f.leftClassAttribute);
      FixtureSetIf(e, "rightClass", f.rightClassAttribute);
    } else if (what == "login") {
      // May stay empty, which the schema writer turns into "none".
      f.passwordEncryption = KDNPdmPeerAttribute(e, "passwordEncryption");
      const std::string minutes = KDNPdmPeerAttribute(e, "sessionMinutes");
      if (!minutes.empty()) f.sessionMinutes = std::atol(minutes.c_str());
    } else if (what == "query") {
      // Assigned directly, so a "query" element without "wildcard" empties the setting.
      f.queryWildcard = KDNPdmPeerAttribute(e, "wildcard");
    } else if (what == "programs") {
      FixtureSetIf(e, "soapEnvVar", f.soapEnvVar);
      FixtureSetIf(e, "fileEnvVar", f.fileEnvVar);
    } else if (what == "user") {
      // A user is enabled unless the attribute is exactly "false"; leaving it out enables the
      // user.
      f.users.push_back({KDNPdmPeerAttribute(e, "name"), KDNPdmPeerAttribute(e, "password"),
                         KDNPdmPeerAttribute(e, "enabled") != "false"});
    } else if (what == "database") {
      f.databases.push_back(KDNPdmPeerAttribute(e, "name"));
    } else if (what == "session") {
      f.sessionAttributes.emplace_back(KDNPdmPeerAttribute(e, "name"), KDNPdmPeerAttribute(e, "value"));
    } else if (what == "switch" || what == "setting") {
      const std::string name = KDNPdmPeerAttribute(e, "name");
      // A switch name is written as an element name, unescaped, so a blank or "<" in it would make
      // the whole schema unreadable. Setting names follow the same rule although they end up in an
      // attribute value.
      if (!FixtureIsSchemaName(name)) {
        oProblem = "the schema " + what + " \"" + name + "\" is no name of letters and digits";
        return false;
      }
      (what == "switch" ? f.schemaSwitches : f.schemaSettings).emplace_back(name, KDNPdmPeerAttribute(e, "value"));
    } else if (what == "schema") {
      // These elements are meant for the schema as a whole; "schema" children inside a class are
      // read with that class instead.
      for (const CATIDOMElement_var& element : KDNPdmPeerChildren(e)) f.schema += KDNPdmPeerWriteElement(element);
    } else if (what == "fieldLength") {
      f.fieldLengths.push_back({KDNPdmPeerAttribute(e, "attribute"), KDNPdmPeerAttribute(e, "visible"),
                                KDNPdmPeerAttribute(e, "allowed")});
    } else if (what == "objectClass") {
      KDNPdmPeerFixture::ObjectClass c;
      c.name = KDNPdmPeerAttribute(e, "name");
      c.fileType = KDNPdmPeerAttribute(e, "fileType");
      // Both flags need exactly "true", so a class is no part class unless the fixture says so.
      c.isPart = KDNPdmPeerAttribute(e, "part") == "true";
      c.canHaveSubParts = KDNPdmPeerAttribute(e, "subParts") == "true";
      for (const CATIDOMElement_var& action : KDNPdmPeerChildren(e, "contextAction")) {
        const std::string name = KDNPdmPeerAttribute(action, "name");
        if (name.empty()) {
          oProblem = "object class " + c.name + ": a context action without a name";
          return false;
        }
        // "usedIn" may be empty; the schema then carries the action without that attribute.
        c.contextActions.emplace_back(name, KDNPdmPeerAttribute(action, "usedIn"));
      }
      c.schema = FixtureSchemaElements(e);
      // The names are kept beside the XML text because the schema must declare an attribute for
      // every field the class's own forms use.
      c.formAttributes = FixtureSchemaFormAttributes(e);
      f.objectClasses.push_back(c);
    } else if (what == "relationClass") {
      KDNPdmPeerFixture::RelationClass c;
      c.name = KDNPdmPeerAttribute(e, "name");
      // The ends are separated by "|": "CAD Product|CAD Part" gives two classes, and an absent
      // attribute gives an empty list.
      c.left = FixtureSplit(KDNPdmPeerAttribute(e, "left"), '|');
      c.right = FixtureSplit(KDNPdmPeerAttribute(e, "right"), '|');
      c.leftToRight = KDNPdmPeerAttribute(e, "leftToRight");
      c.rightToLeft = KDNPdmPeerAttribute(e, "rightToLeft");
      // The schema writes the left-to-right direction for every relation class, so it needs a
      // name. The other direction may stay empty and is then left out of the schema.
      if (c.leftToRight.empty()) c.leftToRight = c.name;
      c.leftToRightDisplayName = KDNPdmPeerAttribute(e, "leftToRightDisplayName");
      c.rightToLeftDisplayName = KDNPdmPeerAttribute(e, "rightToLeftDisplayName");
      c.parent = KDNPdmPeerAttribute(e, "parent");
      c.schema = FixtureSchemaElements(e);
      c.formAttributes = FixtureSchemaFormAttributes(e);
      f.relationClasses.push_back(c);
    } else if (what == "item") {
      KDNPdmPeerFixture::Item item;
      item.key = KDNPdmPeerAttribute(e, "key");
      item.cls = KDNPdmPeerAttribute(e, "class");
      item.config = KDNPdmPeerAttribute(e, "config");
      const std::string generation = KDNPdmPeerAttribute(e, "generation");
      // Without the attribute the item keeps the generation its type starts with.
      if (!generation.empty()) item.generation = std::atol(generation.c_str());
      // Items are current by default; only "false" marks an older generation.
      item.current = KDNPdmPeerAttribute(e, "current") != "false";
      item.lockedBy = KDNPdmPeerAttribute(e, "lockedBy");
      if (!FixtureEntries(e, item.attributes, item.kdnInfo, oProblem)) {
        // The item's key goes in front of the reason, as in "item K1: an attribute without a
        // name".
        oProblem = "item " + item.key + ": " + oProblem;
        return false;
      }
      const std::vector<CATIDOMElement_var> files = KDNPdmPeerChildren(e, "file");
      if (files.size() > 1) {
        oProblem = "item " + item.key + ": more than one file";
        return false;
      }
      if (files.size() == 1) {
        // Set by the presence of the element, not by its text: an empty "file" element still gives
        // the item a file, with no content.
        item.hasFile = true;
        item.fileName = KDNPdmPeerAttribute(files[0], "name");
        item.content = KDNPdmPeerText(files[0]);
        item.fileTime = KDNPdmPeerAttribute(files[0], "stored");
        // A missing time stays empty and is accepted; only a time that is given must have the
        // store's form.
        if (!item.fileTime.empty() && !FixtureIsStoreTime(item.fileTime)) {
          oProblem = "item " + item.key + ": the file's time \"" + item.fileTime +
                     "\" is not of the form YYYY-MM-DDTHH:MM:SS.mmm";
          return false;
        }
      }
      f.items.push_back(item);
    } else if (what == "relation") {
      KDNPdmPeerFixture::Relation relation;
      relation.key = KDNPdmPeerAttribute(e, "key");
      relation.cls = KDNPdmPeerAttribute(e, "class");
      relation.left = KDNPdmPeerAttribute(e, "left");
      relation.right = KDNPdmPeerAttribute(e, "right");
      // The last argument lets a relation carry "KdnIsEditAllowed", which an item may not.
      if (!FixtureEntries(e, relation.attributes, relation.kdnInfo, oProblem, true)) {
        oProblem = "relation " + relation.key + ": " + oProblem;
        return false;
      }
      const std::string instance = KDNPdmPeerAttribute(e, "instance");
      const std::string offset = KDNPdmPeerAttribute(e, "offset");
      // Either attribute is enough: an instance alone is placed at the origin, and an offset alone
      // gives a matrix without an instance name. With neither, the relation gets no placement
      // entries beyond its own "info" elements.
      if (!instance.empty() || !offset.empty()) {
        double x = 0, y = 0, z = 0;
        // Numbers missing from the offset stay 0, so "5" places the instance at (5, 0, 0).
        std::istringstream in(offset);
        in >> x >> y >> z;
        FixturePlacement(relation.kdnInfo, instance, x, y, z);
      }
      f.relations.push_back(relation);
    } else {
      // A misspelt element ends the reading with its name instead of being passed over, which
      // would leave data out unnoticed.
      oProblem = "unknown fixture element \"" + what + "\"";
      return false;
    }
  }
  return true;
}

// Builds a tree of three levels: one root product, assemblies of up to 100 parts, and the parts.
// 250 parts give 3 assemblies, so 254 items and 253 structure relations. Nothing in it is random,
// so the same count gives the same fixture each time.
KDNPdmPeerFixture KDNPdmPeerGeneratedFixture(long iParts) {
  KDNPdmPeerFixture f;
  f.name = "generated:" + std::to_string(iParts);
  f.users.push_back({"bench", "bench-password", true});
  f.databases.push_back("Bench");
  // Several of these values name classes defined below, such as "CAD Part" and "CAD Structure";
  // rename them in both places.
  f.sessionAttributes = {{"CATProductType", "CAD Product"}, {"CATPartType", "CAD Part"},
                         {"CATDrawingType", "CAD Drawing"}, {"CatiaFileType", "CAD"},
                         {"CATDesignTableType", "CAD DesignTable"}, {"CATDesignTableFileRelType", "CAD DesignTableRel"},
                         {"CreateThumbnailsFromTypes", "CATPart|CATProduct"}, {"DeleteOrphanFilesAtUpdate", "false"},
                         {"KdnConfigItemTimeStamp", "1"}, {"CatiaModelLinkRelType", "CAD Link"},
                         {"CatiaDocStructRelType", "CAD Structure"}, {"CadDocStructMainClass", "CAD Structure"}};
  // None of these is a part class, so the generated schema gets neither a "partClasses" section
  // nor the "Part Models" tree. "CAD" has no file type and therefore no "LoadStructure" action.
  f.objectClasses = {{"CAD", "", false, false, {}, "", {}},
                     {"CAD Product", "CATProduct", false, false, {}, "", {}},
                     {"CAD Part", "CATPart", false, false, {}, "", {}},
                     {"CAD Drawing", "CATDrawing", false, false, {}, "", {}}};
  // The structure, and the model links between parts a load with links
  // expands (the generated parts have none).
  f.relationClasses = {{"CAD Structure", {"CAD Product"}, {"CAD Product", "CAD Part"}, "CAD Structure",
                        "CAD Where Used", "Consists of", "Used in", "", "", {}},
                       {"CAD Link", {"CAD Part"}, {"CAD Part"}, "CAD Link", "CAD Linked By", "Links to", "Linked from",
                        "", "", {}}};
  // Shared by the root and the assemblies. It appends to f directly, and the part number, the
  // attributes and the file name all come from the one name given.
  auto product = [&f](const std::string& iKey, const std::string& iName) {
    KDNPdmPeerFixture::Item item;
    item.key = iKey;
    item.cls = "CAD Product";
    item.attributes = {{"item_number", iName}, {"name", iName}};
    item.kdnInfo = {{"CatiaPartNumber", iName}};
    item.hasFile = true;
    item.fileName = iName + ".CATProduct";
    item.content = "generated product " + iName + "\n";
    f.items.push_back(item);
  };
  product("GP-0", "Root");
  const long perAssembly = 100;
  // Rounds up so that a remainder gets its own assembly: 250 parts give 349 / 100 = 3, and 100
  // parts give 199 / 100 = 1.
  long assemblies = (iParts + perAssembly - 1) / perAssembly;
  for (long a = 0; a < assemblies; ++a) {
    const std::string assemblyKey = "GA-" + std::to_string(a);
    product(assemblyKey, "Assembly" + std::to_string(a));
    KDNPdmPeerFixture::Relation r;
    r.key = "GR-A" + std::to_string(a);
    r.cls = "CAD Structure";
    r.left = "GP-0";
    r.right = assemblyKey;
    // The assemblies are spaced 10 apart along y, so the fourth, "Assembly3", stands at y = 30.
    FixturePlacement(r.kdnInfo, "Assembly" + std::to_string(a) + ".1", 0, double(a) * 10, 0);
    f.relations.push_back(r);
    // std::min cuts the last assembly short: with 250 parts the third one holds parts 200 to 249.
    for (long p = a * perAssembly; p < std::min(iParts, (a + 1) * perAssembly); ++p) {
      KDNPdmPeerFixture::Item item;
      item.key = "GT-" + std::to_string(p);
      item.cls = "CAD Part";
      const std::string name = "Part" + std::to_string(p);
      item.attributes = {{"item_number", name}, {"name", name}};
      item.kdnInfo = {{"CatiaPartNumber", name}};
      item.hasFile = true;
      item.fileName = name + ".CATPart";
      item.content = "generated part " + name + "\n";
      f.items.push_back(item);
      KDNPdmPeerFixture::Relation rp;
      rp.key = "GR-" + std::to_string(p);
      rp.cls = "CAD Structure";
      rp.left = assemblyKey;
      rp.right = item.key;
      // The remainder restarts the row in each assembly, with the parts 5 apart along x: "Part203"
      // is the fourth of its assembly and stands at x = 15.
      FixturePlacement(rp.kdnInfo, name + ".1", double(p % perAssembly) * 5, 0, 0);
      f.relations.push_back(rp);
    }
  }
  return f;
}

// The name is either "generated:N" or the path of a fixture file; the prefix decides, so a file
// whose path begins with "generated:" cannot be loaded by that path.
bool KDNPdmPeerLoadFixture(const std::string& iName, KDNPdmPeerFixture& oFixture, std::string& oProblem) {
  const std::string prefix = "generated:";
  if (iName.compare(0, prefix.size(), prefix) == 0) {
    char* end = nullptr;
    const long parts = std::strtol(iName.c_str() + prefix.size(), &end, 10);
    // strtol leaves end at the first character it did not read, so "12x" is refused. "generated:"
    // alone reads as 0 and fails the lower bound; a number too large for long comes back as the
    // largest long and fails the upper one.
    if (!end || *end != '\0' || parts < 1 || parts > 1000000) {
      oProblem = "a generated fixture needs 1 to 1000000 parts: " + iName;
      return false;
    }
    oFixture = KDNPdmPeerGeneratedFixture(parts);
    return true;
  }
  std::string text;
  // The size limit passed for a fixture file is 64 MiB.
  const int code = CATReadRegularFile(iName, text, size_t(64) << 20);
  if (code != 0) {
    oProblem = "the fixture " + iName + " cannot be read: " + CATFileErrorText(code);
    return false;
  }
  // The reader's reason gets the file name in front, so it reads from the file down to the item.
  if (!KDNPdmPeerReadFixture(text, oFixture, oProblem)) {
    oProblem = "the fixture " + iName + ": " + oProblem;
    return false;
  }
  return true;
}

// Only builds and returns the text; writing it to a file is left to the caller. Values from the
// fixture go through q, while the fixture's own schema pieces are already XML and are inserted as
// they are. The switch names are also written plainly, having been checked when the fixture was
// read.
std::string KDNPdmPeerSchemaOf(const KDNPdmPeerFixture& f, const std::string& iStorePath,
                               const std::string& iExchangeFolder) {
  // For values between double quotes; every attribute value taken from the fixture or the
  // arguments needs it, as a name may hold "&" or a quote.
  auto q = [](const std::string& iText) { return KDNPdmPeerEscape(iText, true); };
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<!-- Made by the PDM peer from the fixture \"" + KDNPdmPeerEscape(f.name) +
       "\"; its classes and attribute names are those of the store beside it. -->\n";
  s += "<KDNSchemata>\n  <KDNSchema system=\"" + q(f.system) + "\" customization=\"" + q(f.customization) +
       "\" displayName=\"SystemDisplayName\">\n";
  s += "    <xmap value=\"" + q(iExchangeFolder) + "\"/>\n";
  // The store's path takes the place of a server address, marked by the prefix "sqlite:".
  s += "    <soapTargetUrl value=\"" + q("sqlite:" + iStorePath) + "\"/>\n";
  s += "    <externalSoapClientCallPathEnvVar value=\"" + q(f.soapEnvVar) + "\"/>\n";
  s += "    <externalFileClientCallPathEnvVar value=\"" + q(f.fileEnvVar) + "\"/>\n";
  s += "    <keyAttribute name=\"" + q(f.keyAttribute) + "\"/>\n";
  s += "    <classAttribute name=\"" + q(f.classAttribute) + "\"/>\n";
  s += "    <relationAttribute name=\"" + q(f.relationAttribute) + "\"/>\n";
  s += "    <relationshipAttribute name=\"" + q(f.relationshipAttribute) + "\"/>\n";
  s += "    <leftRelationshipAttribute name=\"" + q(f.leftAttribute) + "\"/>\n";
  s += "    <rightRelationshipAttribute name=\"" + q(f.rightAttribute) + "\"/>\n";
  s += "    <leftRelationClassAttribute name=\"" + q(f.leftClassAttribute) + "\"/>\n";
  s += "    <rightRelationClassAttribute name=\"" + q(f.rightClassAttribute) + "\"/>\n";
  // The connector needs the session settings for every login; a fixture
  // without an encoding sends the password as it is ("none").
  const std::string encoding = f.passwordEncryption.empty() ? "none" : f.passwordEncryption;
  s += "    <sessionSettings>\n      <passwordEncryption name=\"" + q(encoding) + "\"/>\n    </sessionSettings>\n";
  // The site's switches and named settings (one "settings" section: a
  // schema with two has none of them).
  for (const auto& entry : f.schemaSwitches) s += "    <" + entry.first + " value=\"" + q(entry.second) + "\"/>\n";
  if (!f.schemaSettings.empty()) {
    s += "    <settings>\n";
    for (const auto& entry : f.schemaSettings)
      s += "      <setting name=\"" + q(entry.first) + "\" value=\"" + q(entry.second) + "\"/>\n";
    s += "    </settings>\n";
  }
  bool anyPart = false;
  for (const auto& c : f.objectClasses) anyPart = anyPart || c.isPart;
  // Without a part class the section is left out rather than written empty.
  if (anyPart) {
    s += "    <partClasses>\n";
    for (const auto& c : f.objectClasses)
      if (c.isPart)
        s += "      <partClassName name=\"" + q(c.name) + "\" canHaveSubParts=\"" +
             (c.canHaveSubParts ? "true" : "false") + "\"/>\n";
    s += "    </partClasses>\n";
  }
  // The part classes find their CAD documents along the session's
  // part-to-document relation ("getFilteredModelsForPart", the store answers
  // it): an assembly's main document is the CATProduct class, any other
  // part's the CATPart class.
  const KDNPdmPeerFixture::RelationClass* partDocuments = anyPart ? PartDocumentRelation(f) : nullptr;
  const std::string partModels = partDocuments ? "Part Models" : "";
  if (partDocuments) {
    // The first class with the file type wins, so the order of the object classes in the fixture
    // matters when two share one. The result is empty when there is none.
    auto fileClassOf = [&f](const char* iFileType) {
      for (const auto& c : f.objectClasses)
        if (c.fileType == iFileType) return c.name;
      return std::string();
    };
    std::string ends;
    // Joins the right ends with "|", putting the separator before every end but the first: "CAD
    // Product|CAD Part".
    for (const auto& r : partDocuments->right) ends += (ends.empty() ? "" : "|") + r;
    s += "    <pdmTree name=\"" + q(partModels) + "\" displayName=\"" + q(partModels) + "\">\n";
    s += "      <pdmTreeRel class=\"" + q(partDocuments->name) + "\" direction=\"LEFT_TO_RIGHT\">\n";
    s += "        <pdmTreeObj class=\"" + q(ends) + "\">\n";
    for (const auto& c : f.objectClasses) {
      // A class that is no part, or whose file type no object class has, gets an empty name here
      // and so no line in the tree.
      const std::string fileClass = c.isPart ? fileClassOf(c.canHaveSubParts ? "CATProduct" : "CATPart") : "";
      if (!fileClass.empty())
        s += "          <pdmTreeObjPartToFileInfo fileType=\"Main\" partClass=\"" + q(c.name) + "\" fileClass=\"" +
             q(fileClass) + "\"/>\n";
    }
    s += "        </pdmTreeObj>\n      </pdmTreeRel>\n    </pdmTree>\n";
  }
  // Every attribute name the items carry, for the query forms.
  std::vector<std::string> attributes;
  // The vector keeps the order in which names are first met and the set only refuses repeats.
  // classAttributes holds pairs of class and attribute, which tell below what the items of one
  // class carry.
  std::set<std::string> seen;
  std::set<std::pair<std::string, std::string>> classAttributes;
  const auto Add = [&](const std::string& iName) {
    if (seen.insert(iName).second) attributes.push_back(iName);
  };
  // Items come first, so their attributes lead the list; the query forms and the choice of the
  // shown attribute below follow this order.
  for (const auto& item : f.items)
    for (const auto& a : item.attributes) {
      Add(a.first);
      // Only items add pairs. A name that comes from a relation or a form alone is declared in the
      // schema but gives no query field.
      classAttributes.insert({item.cls, a.first});
    }
  // The relations' attributes and every attribute a class's or relation
  // class's own forms name: a form field needs its attribute in the schema.
  for (const auto& relation : f.relations)
    for (const auto& a : relation.attributes) Add(a.first);
  for (const auto& c : f.objectClasses)
    for (const auto& name : c.formAttributes) Add(name);
  for (const auto& c : f.relationClasses)
    for (const auto& name : c.formAttributes) Add(name);
  for (const auto& name : attributes)
    s += "    <attribute name=\"" + q(name) + "\" displayName=\"" + q(name) + "\"/>\n";
  // The login dialog's fields: the user, the masked password and the
  // database, by the names the login dialog gives their roles.
  s += "    <kdnAttribute name=\"KDNLoginUser\" displayName=\"User\" kdnAttrInfo=\"LoginUser\"/>\n";
  // The names of these three fields must match those in the "Login" form near the end of the
  // schema.
  s += "    <kdnAttribute name=\"KDNLoginPassword\" displayName=\"Password\" kdnAttrInfo=\"LoginPassword\"/>\n";
  s += "    <kdnAttribute name=\"LoginDatabase\" displayName=\"Database\"/>\n";
  for (const auto& c : f.objectClasses) {
    s += "    <object name=\"" + q(c.name) + "\" displayName=\"" + q(c.name) + "\" icon=\"I_KdnPdmObject\"" +
         (c.fileType.empty() ? std::string() : " isDefaultFor=\"" + q(c.fileType) + "\"") + ">\n";
    s += "      <action name=\"Query\"/>\n";
    s += "      <form name=\"Query\">\n";
    // Goes through the common list rather than the class's own pairs, because the set of pairs is
    // sorted by name and would lose the order of the fixture. A class without items gets an empty
    // form.
    for (const auto& name : attributes)
      if (classAttributes.count({c.name, name})) {
        std::string lengths;
        for (const auto& length : f.fieldLengths)
          if (length.attribute == name) {
            // A length the fixture leaves empty is not written at all, so no empty value reaches
            // the schema.
            if (!length.visible.empty()) lengths += " visibleLength=\"" + q(length.visible) + "\"";
            if (!length.allowed.empty()) lengths += " allowedLength=\"" + q(length.allowed) + "\"";
          }
        s += "        <formAttribute name=\"" + q(name) +
             "\" widgetType=\"SingleLineEditor\" mode=\"update\" listViewRelevant=\"true\"" + lengths + "/>\n";
      }
    s += "      </form>\n";
    // A node of the class is shown by its first attribute (its key without one).
    std::string shownBy = f.keyAttribute;
    // In the generated fixture "CAD Part" is shown by "item_number", the first attribute of its
    // items; "CAD" has no items and falls back to the key attribute.
    for (const auto& name : attributes)
      if (classAttributes.count({c.name, name})) {
        shownBy = name;
        break;
      }
    s += "      <description><descAttribute name=\"" + q(shownBy) + "\"/></description>\n";
    // The store deletes what it is asked to (see "delete"): every class may.
    s += "      <contextAction name=\"DeleteItem\" usedIn=\"PdmWindow\"/>\n";
    // The structure of a CATIA file class or a part loads from a result line
    // of the query dialog and from its node in a PDM window (the store
    // expands and downloads what the load asks for).
    if (!c.fileType.empty() || c.isPart)
      s += "      <contextAction name=\"LoadStructure\" usedIn=\"PdmWindow|QueryDialog\"/>\n";
    // The context actions the site gives the class.
    for (const auto& action : c.contextActions)
      s += "      <contextAction name=\"" + q(action.first) + "\"" +
           (action.second.empty() ? std::string() : " usedIn=\"" + q(action.second) + "\"") + "/>\n";
    // Both conditions are needed: the reference names the "Part Models" tree, which exists only
    // when the part-to-document relation was found.
    if (c.isPart && !partModels.empty())
      s += "      <getFilteredModelsForPart><pdmTreeRef name=\"" + q(partModels) +
           "\"/></getFilteredModelsForPart>\n";
    // Already XML text, so it must not go through q, which would turn its tags into plain
    // characters.
    if (!c.schema.empty()) s += "      " + c.schema + "\n";
    s += "    </object>\n";
  }
  for (const auto& c : f.relationClasses) {
    s += "    <relation name=\"" + q(c.name) + "\" displayName=\"" + q(c.name) +
         "\" icon=\"I_KdnPdmRelation\" createAllowed=\"true\" expandAllowed=\"true\">\n";
    // One element for each class an end may have; an empty list, from a missing "left" or "right",
    // writes none.
    for (const auto& l : c.left) s += "      <leftObject name=\"" + q(l) + "\"/>\n";
    for (const auto& r : c.right) s += "      <rightObject name=\"" + q(r) + "\"/>\n";
    // The store expands any number of levels in one request ("multiExpand"),
    // which a structure load asks for.
    // Each direction is shown by its display name's text in the schema's
    // catalogue (the expand menus, the relation's node in a PDM window).
    auto shownBy = [](const std::string& iDisplayName, const std::string& iName) {
      // Falls back to the relationship's own name: "CAD Structure" in the generated fixture is
      // shown as "Consists of", and without that display name it would be shown as "CAD
      // Structure".
      return iDisplayName.empty() ? iName : iDisplayName;
    };
    s += "      <leftToRightRelationship name=\"" + q(c.leftToRight) + "\" displayName=\"" +
         q(shownBy(c.leftToRightDisplayName, c.leftToRight)) + "\" multipleExpand=\"true\"/>\n";
    // A relation class without a right-to-left name can only be followed from left to right, so no
    // element with an empty name is written.
    if (!c.rightToLeft.empty())
      s += "      <rightToLeftRelationship name=\"" + q(c.rightToLeft) + "\" displayName=\"" +
           q(shownBy(c.rightToLeftDisplayName, c.rightToLeft)) + "\"/>\n";
    s += "      <contextAction name=\"DeleteItem\" usedIn=\"PdmWindow\"/>\n";
    if (!c.schema.empty()) s += "      " + c.schema + "\n";
    s += "    </relation>\n";
  }
  // The query dialog's buttons beside Query and Close.
  s += "    <queryDialogActions>\n";
  // The loop variable is a plain C string, so the first literal below is made a std::string before
  // anything is added to it.
  for (const char* pcAction : {"Count", "ClearAttributeValues", "ClearResultList", "OpenInNewPdmWindow"})
    s += std::string("      <action name=\"") + pcAction + "\"/>\n";
  s += "    </queryDialogActions>\n";
  // Refers by name to the three login fields declared above. The user and the database are
  // required; the password is not, so it may be left empty.
  s += "    <form name=\"Login\">\n"
       "      <kdnFormAttribute name=\"KDNLoginUser\" widgetType=\"SingleLineEditor\" mode=\"update\" required=\"true\"/>\n"
       "      <kdnFormAttribute name=\"KDNLoginPassword\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
       "      <kdnFormAttribute name=\"LoginDatabase\" widgetType=\"SingleLineEditor\" mode=\"update\" "
       "required=\"true\"/>\n    </form>\n";
  s += "    <form name=\"PdmSessionConfig\"/>\n";
  // The fixture's general schema elements come last, after the built-in sections, as direct
  // children of "KDNSchema".
  if (!f.schema.empty()) s += "    " + f.schema + "\n";
  s += "  </KDNSchema>\n</KDNSchemata>\n";
  return s;
}
