// The changed-properties record of a product-structure node: one property per
// name, merging with the newer value winning, emptying that keeps the node,
// equality by node, and the list operations that rest on it.

#include <gtest/gtest.h>

#include <string>

#include "CATListValKDNChangedCatiaPropertiesInfo.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"
#include "KDNXmlRequestFakes.h"

namespace catia_a2_changed {

// "name=value;..." then "@<node key>" ("@-" without node).
std::string Text(const KDNChangedCatiaPropertiesInfo& Info) {
  CATListValCATUnicodeString Names, Values;
  EXPECT_EQ(Info.GetChangedCatiaProperties(&Names, &Values), S_OK);
  std::string Result;
  for (int i = 1; i <= Names.Size(); i++) Result += kdn_test::Narrow(Names[i]) + "=" + kdn_test::Narrow(Values[i]) + ";";
  KDNIPdmNode_var spNode;
  const HRESULT hr = Info.GetPdmProdStrucNode(&spNode);
  kdn_test::ErrorOrNone(hr);
  return Result + "@" + (!spNode ? std::string("-") : kdn_test::Narrow(spNode->GetPdmKey()));
}

class ChangedProps : public KDNTraceTest {
 protected:
  KDNIPdmNode_var Node(const char* iKey) {
    return kdn_test::Hold<KDNIPdmNode_var>(KDNXmlRequestFakeObjNode::New(iKey, "CATPart"));
  }
};

TEST_F(ChangedProps, ANameIsHeldOnceAndAMergeTakesTheNewerValue) {
  const KDNIPdmNode_var spA = Node("A"), spB = Node("B");
  KDNChangedCatiaPropertiesInfo Info;
  EXPECT_EQ(Info.SetPdmProdStrucNode(spA), S_OK);
  EXPECT_EQ(Info.AppendChangedCatiaProperty("Material", "Steel"), S_OK);
  EXPECT_EQ(Info.AppendChangedCatiaProperty("Material", "Iron"), S_OK);
  EXPECT_EQ(Info.AppendChangedCatiaProperty("Revision", "B"), S_OK);
  EXPECT_EQ(Text(Info), "Material=Steel;Revision=B;@A");
  EXPECT_EQ(kdn_test::ErrorOrNone(Info.AppendChangedCatiaProperty("", "x")),
            kdn_test::kAssertionFailed + "usPropName != \"\"");

  KDNChangedCatiaPropertiesInfo Other;
  EXPECT_EQ(Other.SetPdmProdStrucNode(spB), S_OK);
  Other.AppendChangedCatiaProperty("Revision", "B");
  Other.AppendChangedCatiaProperty("Material", "Iron");
  Other.AppendChangedCatiaProperty("Mass", "2 kg");
  EXPECT_EQ(Info.AppendChangedCatiaProperties(Other), S_OK);
  EXPECT_EQ(Text(Info), "Material=Iron;Revision=B;Mass=2 kg;@A");

  // Emptying keeps the node.
  Info.Empty();
  EXPECT_FALSE(Info.ChangedPropertiesExist());
  EXPECT_EQ(Text(Info), "@A");
  EXPECT_EQ(Info.Print(), S_OK);
}

TEST_F(ChangedProps, RecordsAreEqualByTheirNodeAndANodelessRecordIsFoundNowhere) {
  const KDNIPdmNode_var spA = Node("A"), spB = Node("B");
  KDNChangedCatiaPropertiesInfo None, A1, A2, B;
  A1.SetPdmProdStrucNode(spA);
  A1.AppendChangedCatiaProperty("Material", "Steel");
  A2.SetPdmProdStrucNode(spA);
  B.SetPdmProdStrucNode(spB);
  EXPECT_TRUE(A1 == A2);
  EXPECT_TRUE(A1 != B);
  EXPECT_FALSE(None == None);

  // A null node is refused and the record keeps what it had; a record
  // without a node answers null with a failure.
  EXPECT_EQ(kdn_test::ErrorOrNone(B.SetPdmProdStrucNode(KDNIPdmNode_var())),
            kdn_test::kAssertionFailed + "spIPdmNodeOnProdStrucNode != NULL_var");
  EXPECT_EQ(Text(B), "@B");
  KDNIPdmNode_var spOut = spA;
  EXPECT_EQ(kdn_test::ErrorOrNone(None.GetPdmProdStrucNode(&spOut)),
            kdn_test::kAssertionFailed + "*pspIPdmNodeOnProdStrucNode != NULL_var");
  EXPECT_FALSE(!!spOut);

  CATListValKDNChangedCatiaPropertiesInfo List;
  List.Append(None);
  List.Append(B);
  List.Append(A1);
  EXPECT_EQ(List.Locate(A2), 3);
  EXPECT_EQ(List.Locate(None), 0);
  EXPECT_EQ(List.RemoveValue(None), 0);
  EXPECT_EQ(List.RemoveValue(A2), 3);
  EXPECT_EQ(List.Size(), 2);
}

}  // namespace catia_a2_changed
