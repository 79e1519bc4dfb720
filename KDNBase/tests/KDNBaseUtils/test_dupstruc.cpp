// The duplicate-structure CAD file record and its value list: equality by
// product (by drawing document for records without product), copies that
// share the objects, and the text form.

#include <gtest/gtest.h>

#include <string>

#include "CATListValKDNDupStrucCadFileInfo.h"
#include "KDNDumpFakes.h"
#include "KDNDupStrucCadFileInfo.h"
#include "KDNFakeNodes.h"
#include "KDNTestSupport.h"
#include "KDNTraceUtil.h"

namespace {

using kdn_test::Hold;
using kdn_test::Narrow;

class DupStrucRecords : public ::testing::Test {
 protected:
  CATIProduct_var m_spBolt = Hold<CATIProduct_var>(KDNDumpFakeBareProduct::New("PN-1", "Bolt.1"));
  CATIProduct_var m_spNut = Hold<CATIProduct_var>(KDNDumpFakeBareProduct::New("PN-2", "Nut.1"));
  CATIEditor_var m_spDrawing1 = Hold<CATIEditor_var>(KDNDumpFakeEditor::New(nullptr));
  CATIEditor_var m_spDrawing2 = Hold<CATIEditor_var>(KDNDumpFakeEditor::New(nullptr));
  KDNIPdmNode_var m_spPdmNode = KDNIPdmNode_var(KDNFakePdmObjNode::Make("Bolt part", "K1"));

  // A record of the product (or of the drawing when the product is null).
  KDNDupStrucCadFileInfo Record(const CATIProduct_var& spProduct, const CATIEditor_var& spDrawing, CATBoolean bPart,
                                const char* pcXml = "") {
    KDNDupStrucCadFileInfo Info(bPart, TRUE);
    Info.SetPsnNode(spProduct);
    Info.SetDrwDoc(spDrawing);
    Info.SetDrwCreDialogXmlString(pcXml);
    return Info;
  }
};

}  // namespace

// Records are equal when they refer to the same product, whatever their
// choices, PDM nodes and dialog texts. Records without product (related
// drawings) are equal only when they refer to the same drawing document.
TEST_F(DupStrucRecords, Equality) {
  KDNDupStrucCadFileInfo BoltA = Record(m_spBolt, m_spDrawing1, TRUE, "<a/>");
  KDNDupStrucCadFileInfo BoltB = Record(m_spBolt, m_spDrawing2, FALSE, "<b/>");
  BoltB.SetPdmNode(m_spPdmNode);
  struct Row {
    const char* pcCase;
    KDNDupStrucCadFileInfo First, Second;
    bool bEqual;
  } Rows[] = {
      {"same product, all else differs", BoltA, BoltB, true},
      {"other product", BoltA, Record(m_spNut, m_spDrawing1, TRUE), false},
      {"product against none", BoltA, Record(NULL_var, m_spDrawing1, TRUE), false},
      {"no product, same drawing", Record(NULL_var, m_spDrawing1, TRUE), Record(NULL_var, m_spDrawing1, FALSE), true},
      {"no product, other drawing", Record(NULL_var, m_spDrawing1, TRUE), Record(NULL_var, m_spDrawing2, TRUE),
       false},
      {"no product, no drawing", Record(NULL_var, NULL_var, TRUE), Record(NULL_var, NULL_var, FALSE), true},
  };
  for (const Row& r : Rows) {
    EXPECT_EQ(r.bEqual, r.First == r.Second ? true : false) << r.pcCase;
    EXPECT_EQ(r.bEqual, r.Second == r.First ? true : false) << r.pcCase;
    EXPECT_EQ(!r.bEqual, r.First != r.Second ? true : false) << r.pcCase;
  }
}

// The list finds and removes records by that equality; each record of a
// related drawing is found as itself, not as the first drawing's record.
TEST_F(DupStrucRecords, ListLookupAndRemoval) {
  CATListValKDNDupStrucCadFileInfo List;
  List.Append(Record(m_spBolt, NULL_var, TRUE, "<first/>"));
  List.Append(Record(NULL_var, m_spDrawing1, TRUE, "<drawing1/>"));
  List.Append(Record(NULL_var, m_spDrawing2, FALSE, "<drawing2/>"));
  List.Append(Record(m_spBolt, NULL_var, FALSE, "<second/>"));
  ASSERT_EQ(4, List.Size());

  EXPECT_EQ(1, List.Locate(Record(m_spBolt, NULL_var, FALSE)));
  EXPECT_EQ(4, List.Locate(Record(m_spBolt, NULL_var, FALSE), 2));
  EXPECT_EQ(3, List.Locate(Record(NULL_var, m_spDrawing2, TRUE)));
  EXPECT_EQ(0, List.Locate(Record(m_spNut, NULL_var, TRUE)));

  // Removing the second drawing's record leaves the first drawing's choice.
  EXPECT_EQ(3, List.RemoveValue(Record(NULL_var, m_spDrawing2, TRUE)));
  ASSERT_EQ(3, List.Size());
  EXPECT_EQ("<drawing1/>", Narrow(List[2].GetDrwCreDialogXmlString()));
  EXPECT_EQ(0, List.RemoveValue(Record(m_spNut, NULL_var, TRUE)));
  List.RemovePosition(1);
  EXPECT_EQ("<second/>", Narrow(List[2].GetDrwCreDialogXmlString()));
  List.RemoveAll();
  EXPECT_EQ(0, List.Size());
}

// A copied list is independent of its source; the copies of a record share
// its product, drawing and PDM node.
TEST_F(DupStrucRecords, CopiesShareTheObjects) {
  CATListValKDNDupStrucCadFileInfo Source;
  KDNDupStrucCadFileInfo Bolt = Record(m_spBolt, m_spDrawing1, TRUE, "<x/>");
  Bolt.SetPdmNode(m_spPdmNode);
  Source.Append(Bolt);
  Source.Append(Record(m_spNut, NULL_var, FALSE));

  CATListValKDNDupStrucCadFileInfo Copy(Source);
  EXPECT_TRUE(Copy == Source);
  Copy.RemovePosition(1);
  Copy[1].SetDrwCreDialogXmlString("<changed/>");
  ASSERT_EQ(2, Source.Size());
  EXPECT_TRUE(Copy != Source);
  EXPECT_EQ("", Narrow(Source[2].GetDrwCreDialogXmlString()));
  const KDNDupStrucCadFileInfo& Held = Source[1];
  EXPECT_TRUE(Held.GetPsnNode() == m_spBolt);
  EXPECT_TRUE(Held.GetDrwDoc() == m_spDrawing1);
  EXPECT_TRUE(Held.GetPdmNode() == m_spPdmNode);
  EXPECT_EQ("TRUE TRUE", Narrow(KDNTraceUtil::GetBooleanString(Held.IncludePart()) + " " +
                                KDNTraceUtil::GetBooleanString(Held.IncludeDrawing())));

  // Assignment copies every field; assigning a list to itself keeps it.
  KDNDupStrucCadFileInfo Other(FALSE, FALSE);
  Other = Held;
  EXPECT_TRUE(Other.GetPdmNode() == m_spPdmNode);
  EXPECT_EQ("<x/>", Narrow(Other.GetDrwCreDialogXmlString()));
  CATListValKDNDupStrucCadFileInfo& Alias = Source;
  Source = Alias;
  EXPECT_EQ(2, Source.Size());
}

TEST_F(DupStrucRecords, Text) {
  KDNDupStrucCadFileInfo Fresh(TRUE, FALSE);
  EXPECT_EQ("'<NULL_var>'/'<NULL_var>' -> part:TRUE, drawing:FALSE", Narrow(Fresh.ToString()));
  Fresh.SetPsnNode(m_spBolt);
  Fresh.SetPdmNode(m_spPdmNode);
  EXPECT_EQ("'" + Narrow(KDNTraceUtil::GetNodeString(m_spBolt)) + "'/'" +
                Narrow(KDNTraceUtil::GetNodeString(m_spPdmNode)) + "' -> part:TRUE, drawing:FALSE",
            Narrow(Fresh.ToString()));
}
