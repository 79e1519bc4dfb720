#ifndef KDNLoadRegistryTestSupport_h
#define KDNLoadRegistryTestSupport_h
// Test support for the session's load registry (g_KDNLoadManager): a state
// restored from its saved form with the links a test names, and whether a
// link to a PDM key is left.
//
//   ASSERT_EQ(S_OK, kdn_loadreg_test::Restore({{"FileNameToPdmFile", "a.CATPart", "K1"}}));
//   ... the code under test ...
//   EXPECT_FALSE(kdn_loadreg_test::LinksTo("K1"));
//   g_KDNLoadManager.CleanAllHashtables();

#include <string>
#include <vector>

#include "CATUnicodeString.h"
#include "KDNLoadManager.h"
#include "KDNTestSupport.h"

namespace kdn_loadreg_test {

// One link of a table: the table's element name, the CATIA-side key and the
// PDM key it leads to.
struct Link {
  std::string table;
  std::string key;
  std::string pdmKey;
};

// The saved form of a registry that holds the links and nothing else.
inline std::string RegistryXml(const std::vector<Link>& iLinks) {
  static const char* const kTables[] = {
      "PartNumberToPdmPart",  "InstanceInfoToPdmRel",          "PdmObjNameToPdmFile",
      "PdmObjNameToPdmPart",  "PartNumberToPdmFile",           "FileNameToPdmFile",
      "PdmObjNameToPdmFile_2DCatProd", "PartNumberToPdmFile_2DCatProd", "FileNameToPdmFile_2DCatProd",
      "PersRefAttrNvSet",     "PersInstAttrNvSet",             "PersFileAttrNvSet",
      "TempRefAttrNvSet",     "TempInstAttrNvSet",             "TempFileAttrNvSet",
      "CatiaAttrNvSet",       "PdmRelKeyToInstanceInfo",       "LinksSetForPartNumber",
      "TemporaryCatProdToRoot", "SurPlusInstanceNamesForPartNumber"};
  std::string xml = "<ht>";
  for (const char* pcTable : kTables) {
    xml += std::string("<") + pcTable + ">";
    for (const Link& link : iLinks)
      if (link.table == pcTable) xml += "<htStrAttr key= \"" + link.key + "\" value = \"" + link.pdmKey + "\" />";
    xml += std::string("</") + pcTable + ">";
  }
  return xml + "</ht>";
}

// The registry emptied, then holding the links.
inline HRESULT Restore(const std::vector<Link>& iLinks) {
  g_KDNLoadManager.CleanAllHashtables();
  return g_KDNLoadManager.LoadFromXml(kdn_test::ParseRoot(RegistryXml(iLinks).c_str()));
}

// Whether a link of the registry leads to the PDM key.
inline bool LinksTo(const std::string& iPdmKey) {
  CATUnicodeString usXml;
  if (FAILED(g_KDNLoadManager.WriteToXml(&usXml))) return false;
  return usXml.ConvertToStdString().find("value = \"" + iPdmKey + "\"") != std::string::npos;
}

}  // namespace kdn_loadreg_test

#endif
