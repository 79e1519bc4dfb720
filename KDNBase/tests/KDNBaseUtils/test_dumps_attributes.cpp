// The attribute dumps of nodes: every attribute kind, nested object
// attributes, information attributes, the "KdnInfo" entries, and the ends of
// a dump that fails half way.

#include <gtest/gtest.h>

#include <string>

#include "CATListPtrKDNAttributeValuesContainer.h"
#include "KDNDumpTestSupport.h"
#include "KDNTraceUtil.h"

namespace {

// A bolt with one attribute of each kind; its material (an object attribute)
// has a supplier (an object attribute one level deeper).
class KDNDumpAttributesTest : public KDNDumpTest {
 protected:
  void SetUp() override {
    KDNDumpTest::SetUp();
    pSupplier = KDNDumpFakeObjNode::New("Supplier", "SUP1");
    spSupplier = Hold<CATBaseUnknown_var>(pSupplier);
    pSupplier->m_Attributes.AddString("<a name=\"City\">Linz</a>");

    pMaterial = KDNDumpFakeObjNode::New("Steel", "MAT1");
    spMaterial = Hold<CATBaseUnknown_var>(pMaterial);
    pMaterial->m_Attributes.AddString("<a name=\"Grade\">S235</a>");
    pMaterial->m_Attributes.AddNameValueList("<a name=\"Notes\"/>");
    pMaterial->m_Attributes.AddObject("<a name=\"Supplier\"><o/></a>", spSupplier);

    pBolt = KDNDumpFakeObjNode::New("Bolt", "B1");
    spBolt = Hold<CATBaseUnknown_var>(pBolt);
    pBolt->m_Attributes.AddString("<a name=\"Title\">Bolt &amp; nut &lt;M8&gt;</a>");
    pBolt->m_Attributes.AddSimpleList("<a name=\"Colors\"><v>red</v><v>blue</v></a>");
    pBolt->m_Attributes.AddNameValueList(
        "<a name=\"KdnInfo\"><v name=\"IsLocked\">false</v><v name=\"Owner\">ann</v></a>");
    pBolt->m_Attributes.AddTable(
        "<a name=\"Sizes\"><v row=\"0\">M8</v><v row=\"0\">20</v><v row=\"1\">M10</v><v row=\"1\">25</v></a>");
    pBolt->m_Attributes.AddObject("<a name=\"Material\"><o/></a>", spMaterial);
    pBolt->m_Attributes.AddSimpleList("<a name=\"Tags\"/>");
    pBolt->m_Attributes.AddTable("<a name=\"Empty\"/>");
  }

  KDNDumpFakeObjNode* pSupplier = nullptr;
  KDNDumpFakeObjNode* pMaterial = nullptr;
  KDNDumpFakeObjNode* pBolt = nullptr;
  CATBaseUnknown_var spSupplier, spMaterial, spBolt;
};

TEST_F(KDNDumpAttributesTest, PrintKdnAttributesGolden) {
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintKdnAttributes(spBolt, 0));
  EXPECT_EQ(
      "Key:B1\n"
      "1.: STRING: name:Title value:Bolt & nut <M8>\n"
      "2.: SIMPLE_LIST: name:Colors values: red blue\n"
      "3.: NAME_VALUE_LIST: name:KdnInfo\n"
      "\t1.: name:IsLocked value:false\n"
      "\t2.: name:Owner value:ann\n"
      "4.: TABLE: name:Sizes\n"
      "\t0.:    M8   20\n"
      "\t1.:    M10   25\n"
      "5.: OBJECT: Key:MAT1\n"
      "\t1.: STRING: name:Grade value:S235\n"
      "\t2.: NAME_VALUE_LIST: name:Notes\n"
      "\t3.: OBJECT: Key:SUP1\n"
      "\t\t1.: STRING: name:City value:Linz\n"
      "Info attributes:\n"
      "Info attributes:\n"
      "6.: SIMPLE_LIST: name:Tags values:\n"
      "7.: TABLE: name:Empty\n"
      "\n"
      "Info attributes:\n",
      Dump());

  // Nested at depth 2: tabs before the attribute lines only, no empty line.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintKdnAttributes(spSupplier, 2));
  EXPECT_EQ("Key:SUP1\n\t\t1.: STRING: name:City value:Linz\nInfo attributes:\n", Dump());
}

TEST_F(KDNDumpAttributesTest, InformationNodeAttributes) {
  KDNDumpFakeInfoNode* pInfo = KDNDumpFakeInfoNode::New("info", "I1");
  CATBaseUnknown_var spInfo = Hold<CATBaseUnknown_var>(pInfo);
  pInfo->m_StringAttrs.push_back({"A", "x"});
  CATListValCATUnicodeString Values;
  Values.Append("p");
  Values.Append("q");
  pInfo->m_ListAttrs.push_back({"B", Values});
  pInfo->m_UnknownAttrNames.Append("Z");

  EXPECT_EQ(S_OK, KDNTraceUtil::PrintKdnAttributes(spInfo, 0));
  EXPECT_EQ(
      "Key:I1\n"
      "\n"
      "Info attributes:\n"
      "(1/3): 'A': '0' / 'x' / ''\n"
      "(2/3): 'B': '1' / '' / 'p|q'\n",
      Dump());

  pInfo->m_Fail.insert("GetAttrNames");
  const HRESULT hr = KDNTraceUtil::PrintKdnAttributes(spInfo, 0);
  EXPECT_EQ("HResultFailedERR_1001 spIInfoNode->GetAttrNames", ErrorOf(hr));
  EXPECT_EQ("Key:I1\n\nInfo attributes:\nspIInfoNode->GetAttrNames : HRESULT FAILED -> ERROR ( KDNTraceUtilAttributes.cpp : line L )\n",
            Dump());
}

TEST_F(KDNDumpAttributesTest, KdnInfoAttributes) {
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintKdnInfoAttributes(KDNIPdmNode_var(spBolt)));
  EXPECT_EQ("name:KdnInfo\n1.: name:IsLocked value:false\n2.: name:Owner value:ann\n\n", Dump());

  EXPECT_EQ(S_OK, KDNTraceUtil::PrintKdnInfoAttributes(KDNIPdmNode_var()));
  EXPECT_EQ("NULL_var\n", Dump());

  const HRESULT hr = KDNTraceUtil::PrintKdnInfoAttributes(KDNIPdmNode_var(spMaterial));
  EXPECT_EQ("HResultFailedERR_1001 spINodeAttributesOnKdnNode->GetNameValueListAttributePtr", ErrorOf(hr));
}

TEST_F(KDNDumpAttributesTest, AttributeValuesContainerList) {
  KDNAttributeValuesContainer Single, NameValueSet, ValueSet;
  ASSERT_EQ(S_OK, Single.SetAttributeValue("x"));
  Single.SetIsSingleAttributeValue(TRUE, FALSE);
  NameValueSet.SetIsAttributeNameValueSet(TRUE);
  CATListValCATUnicodeString Values;
  Values.Append("p");
  Values.Append("q");
  ASSERT_EQ(S_OK, ValueSet.SetAttributeValueSet(Values));
  ValueSet.SetIsAttributeValueSet(TRUE);

  CATListValCATUnicodeString Names;
  Names.Append("A");
  Names.Append("B");
  Names.Append("C");
  CATListPtrKDNAttributeValuesContainer Containers;
  Containers.Append(&Single);
  Containers.Append(&NameValueSet);
  Containers.Append(&ValueSet);
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintAttributeValuesContainerList(Names, Containers, "Values:"));
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintAttributeValuesContainerList(CATListValCATUnicodeString(), Containers, ""));
  EXPECT_EQ("Values:\nSingle string:'A' (1/3) -> 'x'\nString list:'C' (3/3) -> 1.[p]\n2.[q]\n", Dump());

  // Lists that are not parallel are refused instead of read past their end.
  Containers.RemovePosition(3);
  EXPECT_EQ("AssertionFailedERR_1003 Containers.Size() >= iCount",
            ErrorOf(KDNTraceUtil::PrintAttributeValuesContainerList(Names, Containers, "")));
  Containers.Append(nullptr);
  EXPECT_EQ("AssertionFailedERR_1003 pContainer != NULL",
            ErrorOf(KDNTraceUtil::PrintAttributeValuesContainerList(Names, Containers, "")));
}

// Each failing step ends the dump with its internal error; what was written
// stays, a begun line included.
TEST_F(KDNDumpAttributesTest, FailedStepsEndTheDump) {
  struct Case {
    const char* name;
    void (*prepare)(KDNDumpFakeObjNode* pNode, const CATBaseUnknown_var& spThing);
    const char* error;
    const char* output;
  };
  const Case Cases[] = {
      {"unknown data type",
       [](KDNDumpFakeObjNode* pNode, const CATBaseUnknown_var&) {
         pNode->m_Attributes.AddString("<a name=\"Title\">Nut</a>");
         pNode->m_Attributes.AddOfType("Picture", "GenericBlob");
       },
       "AssertionFailedERR_1003 FALSE",
       "Key:N1\n1.: STRING: name:Title value:Nut\nFALSE : assertion FAILED -> ERROR ( KDNTraceUtilAttributes.cpp : line L )\n"},
      {"string attribute without object",
       [](KDNDumpFakeObjNode* pNode, const CATBaseUnknown_var&) { pNode->m_Attributes.AddNull("Title", "GenericString"); },
       "AssertionFailedERR_1003 pStringAttr != NULL",
       "Key:N1\n"
       "pStringAttr != NULL : assertion FAILED -> ERROR ( KDNTraceUtilAttributes.cpp : line L )\n"
       "PrintStringAttribute : HRESULT FAILED -> ERROR ( KDNTraceUtilAttributes.cpp : line L )\n"},
      {"table attribute without object",
       [](KDNDumpFakeObjNode* pNode, const CATBaseUnknown_var&) { pNode->m_Attributes.AddNull("Sizes", "GenericTable"); },
       "AssertionFailedERR_1003 pTableAttr != NULL",
       "Key:N1\n"
       "pTableAttr != NULL : assertion FAILED -> ERROR ( KDNTraceUtilAttributes.cpp : line L )\n"
       "PrintTableAttribute : HRESULT FAILED -> ERROR ( KDNTraceUtilAttributes.cpp : line L )\n"},
      {"object that is no node",
       [](KDNDumpFakeObjNode* pNode, const CATBaseUnknown_var& spThing) {
         pNode->m_Attributes.AddObject("<a name=\"Material\"><o/></a>", spThing);
       },
       "NoInterfaceERR_1002 spINodeAttributesOnObject",
       "Key:N1\n"
       "1.: OBJECT: spINodeAttributesOnObject == NULL_var -> ERROR ( KDNTraceUtilAttributes.cpp : line L )\n"
       "PrintObjectAttribute : HRESULT FAILED -> ERROR ( KDNTraceUtilAttributes.cpp : line L )\n"},
      {"unreadable key",
       [](KDNDumpFakeObjNode* pNode, const CATBaseUnknown_var&) { pNode->m_Fail.insert("GetKey"); },
       "HResultFailedERR_1001 spINodeAttributesOnKdnNode->GetKey",
       "spINodeAttributesOnKdnNode->GetKey : HRESULT FAILED -> ERROR ( KDNTraceUtilAttributes.cpp : line L )\n"},
  };
  CATBaseUnknown_var spThing = Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New());
  for (const Case& c : Cases) {
    KDNDumpFakeObjNode* pNode = KDNDumpFakeObjNode::New("Nut", "N1");
    CATBaseUnknown_var spNode = Hold<CATBaseUnknown_var>(pNode);
    c.prepare(pNode, spThing);
    Output();  // what making the attributes wrote
    const HRESULT hr = KDNTraceUtil::PrintKdnAttributes(spNode, 0);
    EXPECT_TRUE(FAILED(hr)) << c.name;
    EXPECT_EQ(c.error, ErrorOf(hr)) << c.name;
    EXPECT_EQ(c.output, Dump()) << c.name;
  }

  // An object without the attribute interface writes nothing.
  const HRESULT hr = KDNTraceUtil::PrintKdnAttributes(spThing, 0);
  EXPECT_EQ("NoInterfaceERR_1002 spINodeAttributesOnKdnNode", ErrorOf(hr));
  EXPECT_EQ("spINodeAttributesOnKdnNode == NULL_var -> ERROR ( KDNTraceUtilAttributes.cpp : line L )\n", Dump());
}

// With tracing off the dump still reads everything and still fails where the
// data is wrong, but writes nothing.
TEST_F(KDNDumpAttributesTest, ReadsWithTracingOff) {
  StartTracing(nullptr);
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintKdnAttributes(spBolt, 0));
  pSupplier->m_Attributes.AddOfType("Picture", "GenericBlob");
  EXPECT_EQ("AssertionFailedERR_1003 FALSE", ErrorOf(KDNTraceUtil::PrintKdnAttributes(spBolt, 0)));
  EXPECT_EQ("", Dump());
}

}  // namespace
