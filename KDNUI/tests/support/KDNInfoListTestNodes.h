#ifndef KDNInfoListTestNodes_h
#define KDNInfoListTestNodes_h
// The nodes the information-list tests report: bolts, a class of CATIA parts
// described by their number and name, made as real nodes of the node model.

#include <string>

#include <gtest/gtest.h>

#include "KDNIPdmObjNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSchemaUtil.h"
#include "KDNUiTestNodes.h"

namespace kdn_info_list_test {

// The schema elements of the class (add them before the schema is installed).
inline const char* BoltClassXml() {
  return "<attribute name=\"item_number\" displayName=\"Number\"/>"
         "<attribute name=\"name\" displayName=\"Name\"/>"
         "<object name=\"Bolt\" displayName=\"NLS_CATPart\" icon=\"I_Bolt\"><description>"
         "<descAttribute name=\"item_number\"/><descAttribute name=\"name\"/></description></object>";
}

// A bolt "iNumber, Bolt M8" in its latest version, free to edit, with the KdnInfo entries
// given, bound to its class of the current schema.
inline KDNIPdmObjNode_var Bolt(const std::string& iNumber, kdn_response_xml::Entries iInfo = {}) {
  for (const char* pcFlag : {"KdnIsLatestVersion", "KdnIsEditAllowed", "KdnIsCheckOutAllowed"})
    iInfo.push_back({pcFlag, "true"});
  const KDNIPdmObjNode_var spBolt = kdn_ui_test::ModelObjNode(
      "K-" + iNumber, "Bolt", iInfo,
      kdn_response_xml::AttrXml("item_number", iNumber) + kdn_response_xml::AttrXml("name", "Bolt M8"));
  CATBaseUnknown_var spNode(spBolt);
  EXPECT_EQ(KDNSchemaUtil::UpdateNodeSchemaPtr(&spNode), S_OK);
  return spBolt;
}

// The file object of a bolt: CATIA file "iNumber.CATPart", PDM object "FILE-iNumber".
inline KDNIPdmObjNode_var BoltFile(const std::string& iNumber) {
  return Bolt(iNumber, {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), iNumber + ".CATPart"},
                        {"KdnPdmFileObjInfo", "FILE-" + iNumber + "/Bolt"}});
}

}  // namespace kdn_info_list_test

#endif
