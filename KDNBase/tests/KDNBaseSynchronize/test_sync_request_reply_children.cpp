// The request's records of the main product's children: the surplus
// instances deleted under it and its BOM children; hostile names survive a
// round trip through the XML parser.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "test_sync_request_reply_support.h"

namespace kdn_sync_request_reply_children_test {

using Access = KDNSyncRequestReplyTestAccess;

const char* const kHostile = "I&1<'\"";

// "tag(name=text ...)" of each "a" below the element, in document order,
// as the parser gives them back.
std::string Attributes(const CATIDOMElement_var& spElement) {
  std::string Text;
  for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spElement)) {
    if (kdn_test::TagOf(spChild) == "a") {
      Text += kdn_test::AttributeOf(spChild, "name") + "=" + kdn_test::TextOf(spChild) + ";";
    } else {
      Text += kdn_test::TagOf(spChild) + "(" + Attributes(spChild) + ")";
    }
  }
  return Text;
}

class SyncRequestReplyChildren : public SyncRequestReplyTest {
 protected:
  // The fragment inside a root element, parsed.
  static CATIDOMElement_var Parsed(const CATUnicodeString& usFragment) {
    return kdn_test::ParseRoot(CATUnicodeString("<root>") + usFragment + "</root>");
  }
};

// One element per deleted surplus instance, in list order, written as a
// child whose structure relation is to be deleted; the instance name comes
// back from the parser as it was.
TEST_F(SyncRequestReplyChildren, DeletedSurplusInstancesAreSentAsRelationsToDelete) {
  SyncRrProduct* pMain = nullptr;
  const CATIProduct_var spMain = SyncRrProduct::Make("MAIN", &pMain);
  pMain->m_DeletedSurplus.Append(kHostile);
  pMain->m_DeletedSurplus.Append("Plain.2");
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, Access::DeletedSurplusInstancesToXml(spMain, &usXml));
  EXPECT_NE(std::string::npos,
            Str(usXml).find("<structRelPdmNodeForSync pdmStatus=\"TO_BE_DELETED\" pdmClass=\"-\" pdmInfo=\"-\">"));
  const CATIDOMElement_var spRoot = Parsed(usXml);
  ASSERT_TRUE(!!spRoot) << Str(usXml);
  const std::vector<CATIDOMElement_var> Items = kdn_test::ChildElements(spRoot);
  ASSERT_EQ(2u, Items.size());
  const std::string P = Str(KDNPdmSessionUtil::GetCatiaPropertiesAttr());
  const std::string Name = Str(KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr());
  const std::string Unit = Str(KDNPdmSessionUtil::GetCatiaUnitKdnAttr());
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ("surplusAuxPsnNodeForSync", kdn_test::TagOf(Items[i]));
    EXPECT_EQ("psnInstanceInformation(" + P + "(" + Name + "=DELETED;" + Unit + "=DELETED;))" +
                  "structRelPdmNodeForSync(pdmNode(" + P + "(" + Name + "=" + (i == 0 ? kHostile : "Plain.2") +
                  ";)))",
              Attributes(Items[i]));
  }

  // Nothing deleted, or a main node without product data: nothing.
  pMain->m_DeletedSurplus.RemoveAll();
  usXml = "";
  ASSERT_EQ(S_OK, Access::DeletedSurplusInstancesToXml(spMain, &usXml));
  ASSERT_EQ(S_OK, Access::DeletedSurplusInstancesToXml(SyncStBareProduct::Make("BARE"), &usXml));
  ASSERT_EQ(S_OK, Access::DeletedSurplusInstancesToXml(CATIProduct_var(), &usXml));
  EXPECT_EQ("", Str(usXml));
}

// A BOM child without PDM relation is an "r" with its instance name, its
// parent's part number and (when known, from its reference if need be) its
// own part number, each escaped once; the BOM children are asked for.
TEST_F(SyncRequestReplyChildren, BomChildrenAreSentWithTheirInstanceAndPartNumbers) {
  SyncRrProduct* pMain = nullptr;
  const CATIProduct_var spMain = SyncRrProduct::Make("MAIN&<1", &pMain);
  SyncRrProduct *pNamed = nullptr, *pFromReference = nullptr, *pUnknown = nullptr;
  const CATIProduct_var spNamed = SyncRrProduct::Make("C'1", &pNamed);
  const CATIProduct_var spFromReference = SyncRrProduct::Make("", &pFromReference);
  const CATIProduct_var spUnknown = SyncRrProduct::Make("", &pUnknown);
  pNamed->m_spFather = pFromReference->m_spFather = pUnknown->m_spFather = spMain;
  pNamed->m_usInstanceName = pNamed->m_usInstancePath = kHostile;
  pFromReference->m_usInstanceName = pFromReference->m_usInstancePath = "R.1";
  pFromReference->m_spReference = SyncRrProduct::Make("REF\"2");
  pUnknown->m_usInstanceName = pUnknown->m_usInstancePath = "U.1";
  pMain->m_Children.Append(CATBaseUnknown_var(spNamed));
  pMain->m_Children.Append(CATBaseUnknown_var(spFromReference));
  pMain->m_Children.Append(CATBaseUnknown_var(spUnknown));
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, Access::BomChildrenToXml(spMain, &usXml));
  EXPECT_EQ(KDN_BOM_TYPE_BOM, pMain->m_WantedBomType);
  EXPECT_NE(std::string::npos, Str(usXml).find("<a name=\"InstanceName\" >")) << Str(usXml);
  const CATIDOMElement_var spRoot = Parsed(usXml);
  ASSERT_TRUE(!!spRoot) << Str(usXml);
  EXPECT_EQ(std::string("r(InstanceName=") + kHostile + ";Left_PartNumber=MAIN&<1;Right_PartNumber=C'1;)" +
                "r(InstanceName=R.1;Left_PartNumber=MAIN&<1;Right_PartNumber=REF\"2;)" +
                "r(InstanceName=U.1;Left_PartNumber=MAIN&<1;)",
            Attributes(spRoot));

  // A child that is no product stops the writing.
  pMain->m_Children.Append(CATBaseUnknown_var(SyncNdObj::Make("NOT-A-PRODUCT")));
  EXPECT_EQ("NoInterfaceERR_1002", Key(Access::BomChildrenToXml(spMain, &usXml)));
  pMain->m_Children.RemoveAll();
}

}  // namespace kdn_sync_request_reply_children_test
