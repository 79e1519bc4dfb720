// The create-relation record and the custom synchronisation data with their
// request fragments.

#include <gtest/gtest.h>

#include <string>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATListValKDNCreateRelationInfo.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNContainerFakes.h"
#include "KDNContainerTestSupport.h"
#include "KDNCreateRelationInfo.h"
#include "KDNCustomSyncInfo.h"
#include "KDNFakeNodes.h"
#include "KDNPdmGraphUtil.h"
#include "KDNTestSupport.h"
#include "KDNTraceUtil.h"

using kdn_test::Narrow;

TEST_F(KDNContainerTest, CreateRelationFragmentNamesBothEndsAndTheirClasses)
{
  // Make also hands out the concrete fake, through which the test changes the node and reads the
  // recorded calls. It is a plain pointer, usable as long as a handle such as spLeft keeps the
  // node.
  KDNContainerFakeObjNode* pLeft = nullptr;
  const KDNIPdmObjNode_var spLeft = KDNContainerFakeObjNode::Make("Document", "L&1", "<o>left</o>", &pLeft);
  const KDNIPdmObjNode_var spRight = KDNContainerFakeObjNode::Make("Cad<File>", "R\xC3\xBC");
  KDNCreateRelationInfo Info("Doc & File", spLeft, spRight);

  CATUnicodeString usXml("<request>");
  // The fragment is appended after "<request>". Class names and keys are both escaped, as
  // "Cad<File>" and "L&1" show.
  ASSERT_EQ(S_OK, Info.ToXml(&usXml));
  EXPECT_EQ(Narrow(usXml),
            "<request><o action=\"createRelation\"><a name=\"Class\">Doc &amp; File</a>"
            "<a name=\"Class1\">Document</a><a name=\"Left\">L&amp;1</a>"
            "<a name=\"Class2\">Cad&lt;File&gt;</a><a name=\"Right\">R\xC3\xBC</a></o>");
  EXPECT_EQ(pLeft->m_ToXml.iCalls, 0);  // not a part: no left object

  // With relation attributes and a left object of a part class.
  pLeft->m_usClass = "Part";
  // The entry lives on the stack while the attribute lists hold its address, so it must outlive
  // WithAll and the copy made from it further down.
  KDNAttributeValuesContainer Quantity;
  Quantity.SetAttributeValue(" 2 ");
  Quantity.SetIsSingleAttributeValue(TRUE, FALSE);
  CATListValCATUnicodeString Names;
  Names.Append("Quantity");
  CATListPtrKDNAttributeValuesContainer Values;
  Values.Append(&Quantity);
  KDNDialogAttributeList Attributes;
  Attributes.SetList(Names, Values);
  KDNCreateRelationInfo WithAll("Uses", spLeft, spRight, Attributes);
  WithAll.SetAttributes(KDNDialogAttributeList());  // an empty list changes nothing
  usXml.Reset();
  // The order is fixed by the comparison below: class and both ends, then the relation's "d"
  // element, then leftObject with the text the node wrote for itself.
  ASSERT_EQ(S_OK, WithAll.ToXml(&usXml));
  EXPECT_EQ(Narrow(usXml),
            "<o action=\"createRelation\"><a name=\"Class\">Uses</a><a name=\"Class1\">Part</a>"
            "<a name=\"Left\">L&amp;1</a><a name=\"Class2\">Cad&lt;File&gt;</a><a name=\"Right\">R\xC3\xBC</a>"
            "<d><a name=\"Quantity\">2</a></d><leftObject><o>left</o></leftObject></o>");
  EXPECT_EQ(pLeft->m_ToXml.iCalls, 1);
  EXPECT_EQ(Narrow(pLeft->m_ToXml.usInnerXml) + Narrow(pLeft->m_ToXml.usStartTagText), "");
  // The fake recorded the arguments of the call. Here the first flag is TRUE, whereas the custom
  // synchronisation fragment passes FALSE for it.
  EXPECT_TRUE(pLeft->m_ToXml.bFirst && pLeft->m_ToXml.bSecond && pLeft->m_ToXml.bThird);
  EXPECT_FALSE(pLeft->m_ToXml.bAttrNamesGiven || pLeft->m_ToXml.bUpdCtxGiven || pLeft->m_ToXml.bLast);
  EXPECT_TRUE(!!ParseRoot(usXml));

  // Copies share the entries and are never equal to anything.
  KDNCreateRelationInfo Copy(WithAll);
  EXPECT_TRUE(Copy != WithAll);
  // Even a record compared with itself is unequal, so a search that relies on == cannot find a
  // record in a list.
  EXPECT_FALSE(WithAll == WithAll);
  CATUnicodeString usCopy;
  ASSERT_EQ(S_OK, Copy.ToXml(&usCopy));
  EXPECT_EQ(Narrow(usCopy), Narrow(usXml));
}

TEST_F(KDNContainerTest, CreateRelationRecordRefusesMissingEnds)
{
  const KDNIPdmObjNode_var spNode = KDNContainerFakeObjNode::Make("Part", "P1");
  // If the constructor returned normally, this text would stay and show up in the failed
  // comparison.
  std::string Caught = "nothing thrown";
  // A constructor has no HRESULT to return, so it reports the missing right end by throwing.
  // SetPdmObjectNodes reports the same condition as a return value further down.
  CATTry {
    KDNCreateRelationInfo Thrown("Uses", spNode, NULL_var);
  }
  CATCatch(CATError, pError) {
    // The id and the parameter are copied into a std::string before Release, because the error
    // object may be gone afterwards.
    Caught = std::string(pError->GetMsgId()) + " " + pError->GetNLSParameter(1).ConvertToStdString();
    pError->Release();
  }
  CATEndTry;
  EXPECT_EQ(Caught, "NoInterfaceERR_1002 m_spIPdmObjNodeOnRightObject");

  KDNCreateRelationInfo Info;
  CATUnicodeString usXml;
  // The class element is written before the left node is checked, so the failure leaves an
  // unclosed "o" element in the string.
  HRESULT hr = Info.ToXml(&usXml);  // no nodes yet
  EXPECT_EQ(ErrorOf(hr), "NoInterfaceERR_1002 spIPdmNodeOnLeftObject");
  EXPECT_EQ(Narrow(usXml), "<o action=\"createRelation\"><a name=\"Class\"></a>");
  EXPECT_EQ(ErrorOf(Info.SetPdmObjectNodes(spNode, NULL_var)), "NoInterfaceERR_1002 spIPdmObjNodeOnRightObject");
  // One node may stand at both ends; the record accepts it and writes it without an error.
  ASSERT_EQ(S_OK, Info.SetPdmObjectNodes(spNode, spNode));
  Info.SetRelationClass("Self");
  usXml.Reset();
  EXPECT_EQ(S_OK, Info.ToXml(&usXml));

  KDNContainerFakeObjNode* pFailing = nullptr;
  const KDNIPdmObjNode_var spFailing = KDNContainerFakeObjNode::Make("Part", "P2", "", &pFailing);
  // m_Fail holds the names of the methods that the fake lets fail. The class is "Part", so ToXml
  // of the record does reach the left object.
  pFailing->m_Fail.insert("ToXml");
  ASSERT_EQ(S_OK, Info.SetPdmObjectNodes(spFailing, spNode));
  usXml.Reset();
  EXPECT_EQ(ErrorOf(Info.ToXml(&usXml)), "HResultFailedERR_1001 m_spIPdmObjNodeOnLeftObject->ToXml");
  // The assignment replaces the set, so the node's ToXml works again and GetClassName fails
  // instead. The string is not reset because only the error is compared from here on.
  pFailing->m_Fail = {"GetClassName"};
  EXPECT_EQ(ErrorOf(Info.ToXml(&usXml)), "HResultFailedERR_1001 spIPdmNodeOnLeftObject->GetClassName");
  EXPECT_EQ(ErrorOf(Info.ToXml(nullptr)), "AssertionFailedERR_1003 pusXmlString != NULL");
}

TEST_F(KDNContainerTest, CustomSyncFragmentReplacesTheOutput)
{
  KDNCustomSyncInfo Info;
  // The old text shows that DataIsSet empties the key when it answers FALSE, so a caller cannot go
  // on with a stale one.
  CATUnicodeString usKey("old");
  EXPECT_FALSE(Info.DataIsSet(&usKey));
  EXPECT_EQ(Narrow(usKey), "");

  // Unlike the other ToXml methods tested here, this one discards what the string held. Data that
  // was never set still gives a complete element with false flags and an empty dialog.
  CATUnicodeString usXml("previous text");
  ASSERT_EQ(S_OK, Info.ToXml(&usXml));
  EXPECT_EQ(Narrow(usXml),
            "<customSyncInfo isInstance=\"false\" isBom=\"false\" parentPartNumber=\"\" instanceName1=\"\" "
            "instanceName2=\"\" ><dialog></dialog></customSyncInfo>");

  KDNContainerFakeObjNode* pPart = nullptr;
  const KDNIPdmObjNode_var spPart = KDNContainerFakeObjNode::Make("Part", "P1", "<o>P1</o>", &pPart);
  // The dialog text is inserted as it stands: "x &amp; y" comes out unchanged, so it must already
  // be valid XML. The part number and instance names are plain text and are escaped on output.
  ASSERT_EQ(S_OK, Info.SetData(TRUE, FALSE, "<d><a name=\"T\">x &amp; y</a></d>", KDNIPdmNode_var(spPart),
                               "P-\"100\" & \xC3\xBC", "Bolt<1>"));
  // SetData takes just the first instance name; the second has its own setter and is set after it.
  Info.SetInstanceName2("Bolt.2");
  ASSERT_EQ(S_OK, Info.ToXml(&usXml));
  EXPECT_EQ(Narrow(usXml),
            "<customSyncInfo isInstance=\"true\" isBom=\"false\" parentPartNumber=\"P-&quot;100&quot; &amp; \xC3\xBC\" "
            "instanceName1=\"Bolt&lt;1&gt;\" instanceName2=\"Bolt.2\" ><dialog><d><a name=\"T\">x &amp; y</a></d>"
            "</dialog><correspondingPdmNode><o>P1</o></correspondingPdmNode></customSyncInfo>");
  EXPECT_FALSE(pPart->m_ToXml.bFirst);
  EXPECT_TRUE(pPart->m_ToXml.bSecond && pPart->m_ToXml.bThird);

  // Parsing gives back the unescaped originals, so the escaping loses nothing in the attributes.
  const CATIDOMElement_var spRoot = ParseRoot(usXml);
  EXPECT_EQ(Attr(spRoot, "parentPartNumber"), "P-\"100\" & \xC3\xBC");
  EXPECT_EQ(Attr(spRoot, "instanceName1"), "Bolt<1>");

  // A node that does not write itself only drops its element.
  pPart->m_Fail.insert("ToXml");
  ASSERT_EQ(S_OK, Info.ToXml(&usXml));
  EXPECT_EQ(Narrow(usXml).find("correspondingPdmNode"), std::string::npos);

  // A relation node takes the same route through KDNIPdmNode_var but comes out as an "r" element,
  // with the same three flags as the object node.
  KDNContainerFakeRelNode* pRelation = nullptr;
  const KDNIPdmRelNode_var spRelation = KDNContainerFakeRelNode::Make("Uses 1", "", &pRelation);
  ASSERT_EQ(S_OK, Info.SetData(FALSE, TRUE, "", KDNIPdmNode_var(spRelation), "", ""));
  ASSERT_EQ(S_OK, Info.ToXml(&usXml));
  EXPECT_NE(Narrow(usXml).find("<correspondingPdmNode><r></r></correspondingPdmNode>"), std::string::npos);
  EXPECT_FALSE(pRelation->m_ToXml.bFirst);
  EXPECT_TRUE(pRelation->m_ToXml.bSecond && pRelation->m_ToXml.bThird);
  EXPECT_EQ(ErrorOf(Info.ToXml(nullptr)), "AssertionFailedERR_1003 pusXmlString != NULL");
}

TEST_F(KDNContainerTest, CustomSyncDataGetsANewKeyWithEverySetting)
{
  KDNCustomSyncInfo First, Second;
  const KDNIPdmObjNode_var spPart = KDNContainerFakeObjNode::Make("Part", "P1", "<o>P1</o>");
  Output();
  ASSERT_EQ(S_OK, First.SetData(TRUE, TRUE, "<d/>", KDNIPdmNode_var(spPart), "P", "I.1"));
  const std::string FirstTrace = Output();
  StartTracing("ON2");  // level 2 writes no such line
  // A null node and empty texts still count as a setting: the data is set afterwards and has a key
  // of its own.
  ASSERT_EQ(S_OK, Second.SetData(FALSE, FALSE, "", NULL_var, "", ""));
  EXPECT_EQ(Output().find("KDNCustomSyncInfo::SetData -> '"), std::string::npos);
  CATUnicodeString usFirst, usSecond;
  EXPECT_TRUE(First.DataIsSet(&usFirst));
  EXPECT_TRUE(Second.DataIsSet(&usSecond));
  // The new key, the dialog and the node it stands for are traced.
  EXPECT_NE(FirstTrace.find("KDNCustomSyncInfo::SetData -> '" + Narrow(usFirst) + "' -> '<d/>' / '" +
                            Narrow(KDNTraceUtil::GetNodeString(KDNIPdmNode_var(spPart))) + "'\n"),
            std::string::npos)
      << FirstTrace;
  // ConvertToNum returns 1 when it has read a number, so this also proves that the key is numeric.
  int iFirst = 0, iSecond = 0;
  ASSERT_EQ(usFirst.ConvertToNum(&iFirst), 1);
  ASSERT_EQ(usSecond.ConvertToNum(&iSecond), 1);
  // The two objects draw from one counter: if the first key is 5, the second is 6. The start
  // depends on the tests that ran before, so only the difference is checked, and no other SetData
  // may come between the two calls.
  EXPECT_EQ(iSecond, iFirst + 1);

  First.ClearData();
  EXPECT_FALSE(First.DataIsSet(&usFirst));
  EXPECT_EQ(Narrow(usFirst), "");
  EXPECT_TRUE(First.IsInstance() && First.IsBom());  // the flags stay
  CATUnicodeString usXml;
  First.ToXml(&usXml);
  // 45 characters reach up to the second "true" without its closing quote, which is enough to see
  // that both flags are still written after the clear.
  EXPECT_EQ(Narrow(usXml).substr(0, 45), "<customSyncInfo isInstance=\"true\" isBom=\"true");
}

// The part test the create-relation record asks before it writes the left
// object.
TEST_F(KDNContainerTest, PartNodesAreThoseOfTheSchemaPartClasses)
{
  // The outputs are filled in stages. A non-part sets just bIsPart, a part without a part number
  // has bIsPart TRUE although the call fails, and only a full success also sets the sub-part flag.
  // StdPart shows that a part may have that flag FALSE.
  struct Case {
    const char* pcClass;
    const char* pcPartNumber;
    bool bAskPartNumber;
    HRESULT hr;
    CATBoolean bIsPart;
    const char* pcPartNumberOut;
    CATBoolean bSubParts;  // 7: untouched
  } Cases[] = {
      {"Document", "", true, S_OK, FALSE, "untouched", 7},
      {"Part", "P-1", true, S_OK, TRUE, "P-1", TRUE},
      {"StdPart", "P-2", false, S_OK, TRUE, "untouched", FALSE},
      {"part", "P-3", true, S_OK, FALSE, "untouched", 7},  // exact comparison
      {"Part", "", true, E_FAIL, TRUE, "untouched", 7},    // the part number must be there
  };
  for (const Case& c : Cases) {
    KDNContainerFakeObjNode* pNode = nullptr;
    const KDNIPdmObjNode_var spNode = KDNContainerFakeObjNode::Make(c.pcClass, "K", "", &pNode);
    pNode->m_usPartNumber = c.pcPartNumber;
    // The start values 7 and "untouched" are ones the call does not produce here, so an output
    // left alone can be told from one that was written.
    CATBoolean bIsPart = 7, bSubParts = 7;
    CATUnicodeString usPartNumber("untouched");
    const HRESULT hr =
        KDNPdmGraphUtil::IsPartNode(spNode, &bIsPart, c.bAskPartNumber ? &usPartNumber : nullptr, &bSubParts);
    // Success is compared rather than the exact code, so the E_FAIL in the table stands for any
    // failure.
    EXPECT_EQ(SUCCEEDED(hr), SUCCEEDED(c.hr)) << c.pcClass << " " << c.pcPartNumber;
    EXPECT_EQ(bIsPart, c.bIsPart) << c.pcClass;
    EXPECT_EQ(Narrow(usPartNumber), c.pcPartNumberOut) << c.pcClass;
    EXPECT_EQ(bSubParts, c.bSubParts) << c.pcClass;
  }

  CATBoolean bIsPart = 7;
  // A null node is a valid question with the answer FALSE; a null result pointer is an error.
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::IsPartNode(NULL_var, &bIsPart));
  EXPECT_EQ(bIsPart, FALSE);
  EXPECT_EQ(ErrorOf(KDNPdmGraphUtil::IsPartNode(NULL_var, nullptr)), "AssertionFailedERR_1003 pbIsPartNode != NULL");
  // This comes last because the part classes are read from the current schema. Without one even a
  // "Part" node cannot be judged, and the call fails instead of answering FALSE.
  RemoveCurrentSchema();
  EXPECT_TRUE(FAILED(KDNPdmGraphUtil::IsPartNode(KDNContainerFakeObjNode::Make("Part", "K"), &bIsPart)));
}

TEST(KDNCustomSyncInfo, KeysCountTheSettingsAndClearKeepsTheFlags)
{
  KDNCustomSyncInfo first, second;
  EXPECT_FALSE(first.DataIsSet());
  ASSERT_EQ(S_OK, first.SetData(TRUE, TRUE, "<a/>", KDNFakePdmObjNode::Make("P", "p"), "P-1", "i1"));
  ASSERT_EQ(S_OK, second.SetData(FALSE, FALSE, "<b/>", NULL_var, "P-2", "i2"));
  CATUnicodeString usKey1, usKey2;
  ASSERT_TRUE(first.DataIsSet(&usKey1));
  ASSERT_TRUE(second.DataIsSet(&usKey2));
  int key1 = 0, key2 = 0;
  ASSERT_EQ(1, usKey1.ConvertToNum(&key1));
  ASSERT_EQ(1, usKey2.ConvertToNum(&key2));
  // Keys start at 1 or higher, so a key of 0 does not occur for data that is set.
  EXPECT_GE(key1, 1);
  EXPECT_EQ(key1 + 1, key2);

  ASSERT_EQ(S_OK, first.SetInstanceName2("i1b"));
  // The copy is made before the clear, and the checks at the end show that it keeps its own key,
  // node and second instance name when the original loses them.
  KDNCustomSyncInfo copy(first);
  first.ClearData();
  EXPECT_FALSE(first.DataIsSet(&usKey1));
  // usKey1 still held the first key from above, so being empty here proves that the failed query
  // cleared it.
  EXPECT_TRUE(usKey1.IsNull());
  EXPECT_TRUE(first.IsInstance());
  EXPECT_TRUE(first.IsBom());
  EXPECT_TRUE(!first.GetPdmNode());
  EXPECT_TRUE(first.GetInstanceName2().IsNull());

  EXPECT_TRUE(copy.DataIsSet());
  EXPECT_FALSE(!copy.GetPdmNode());
  EXPECT_EQ("i1b", Narrow(copy.GetInstanceName2()));
}
