// Whether a form describes the same PDM object as a node: the session's
// identifying attributes (2D for a drawing's file node) compared exactly,
// value sets never, and an identifying attribute the node lacks failing the
// comparison.

#include "KDNFormFrameTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNUiTestNodes.h"

namespace kdn_forms_identifying_test {

using namespace kdn_formframe_test;
namespace rx = kdn_response_xml;

class FormsIdentifyingTest : public FormFrameTest {
 protected:
  void SetUp() override {
    FormFrameTest::SetUp();
    ASSERT_EQ(S_OK, Session("fr_number|fr_text|fr_tags"));
  }
  static HRESULT Session(const char* pcIdentifying) {
    return KDNStoreSession({{"CATPartType", "CATPart"},
                            {"CATProductType", "CATProduct"},
                            {"CATDrawingType", "CATDrawing"},
                            {"CatiaFileType", "CATPart"},
                            {"IdentifyingAttributes", pcIdentifying},
                            {"IdentifyingAttributes2D", "fr_file"}});
  }
  // A node of the class; a CATIA file node when iFileName is given.
  static KDNIPdmObjNode_var Node(const char* pcClass, const char* pcFileName, const std::string& iAttrsXml) {
    rx::Entries Info;
    if (pcFileName) Info.push_back({KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), pcFileName});
    return kdn_ui_test::ModelObjNode("N-1", pcClass, Info, iAttrsXml);
  }
  static std::string Compared(KDNFormAttrListCont* pCont, const KDNIPdmObjNode_var& spNode) {
    unsigned char bEqual = TRUE;
    const HRESULT hr = KDNDialogUtil::CompareIdentifyingAttributes(pCont, spNode, &bEqual);
    if (FAILED(hr)) return kdn_test::ErrorOrNone(hr) + (bEqual ? " (equal so far)" : " (different so far)");
    return bEqual ? "equal" : "different";
  }
};

TEST_F(FormsIdentifyingTest, TheIdentifyingAttributesOfTheNodesKindAreComparedExactly) {
  KDNFormAttrListCont* pCont = Built("FrameForm");
  ASSERT_EQ(S_OK, Type(pCont, "fr_number", "P-1"));
  ASSERT_EQ(S_OK, Type(pCont, "fr_text", ""));
  ASSERT_EQ(S_OK, Type(pCont, "fr_file", "a.CATDrawing"));
  ASSERT_EQ(S_OK, Type(pCont, "fr_tags", "A1\nB2"));  // identifying, but a value set
  ASSERT_EQ(S_OK, Type(pCont, "fr_class", "other"));  // not identifying
  struct Row {
    const char* what;
    const char* nodeClass;
    const char* fileName;
    const char *number, *text, *file;
    const char* result;
  };
  for (const Row& row : std::vector<Row>{
           {"a part file node, equal", "CATPart", "a.CATPart", "P-1", "", "x.CATDrawing", "equal"},
           {"only letter case differs", "CATPart", "a.CATPart", "p-1", "", "a.CATDrawing", "different"},
           {"first differs, second equal", "CATProduct", "a.CATProduct", "P-2", "", "a.CATDrawing", "different"},
           {"empty against non-empty", "CATPart", "a.CATPart", "P-1", "t", "a.CATDrawing", "different"},
           {"no CATIA file node: the 3D list", "Document", nullptr, "P-1", "", "x", "equal"},
           {"a part class without file name: the 3D list", "CATPart", nullptr, "P-2", "", "a.CATDrawing", "different"},
           {"a drawing compares the 2D list only", "CATDrawing", "a.CATDrawing", "X", "y", "a.CATDrawing", "equal"},
           {"a drawing, 2D attribute differs", "CATDrawing", "a.CATDrawing", "P-1", "", "b.CATDrawing", "different"},
       }) {
    SCOPED_TRACE(row.what);
    const std::string Attrs = rx::AttrXml("fr_number", row.number) + rx::AttrXml("fr_text", row.text) +
                              rx::AttrXml("fr_file", row.file) + rx::AttrXml("fr_class", "no");
    EXPECT_EQ(row.result, Compared(pCont, Node(row.nodeClass, row.fileName, Attrs)));
  }
}

TEST_F(FormsIdentifyingTest, AFormWithoutIdentifyingFieldsIsEqualAndAMissingNodeAttributeFails) {
  const std::string Attrs = rx::AttrXml("fr_number", "P-1") + rx::AttrXml("fr_file", "f");
  KDNFormAttrListCont* pCont = Built("FrameRequired");
  ASSERT_EQ(S_OK, Type(pCont, "fr_number", "P-9"));
  // fr_number (different) is compared before fr_text, which the node lacks:
  // the node's own error is handed on.
  EXPECT_EQ("KDNMessageUtil.AttributeNotDefined_1007 fr_text (different so far)",
            Compared(pCont, Node("CATPart", "a.CATPart", Attrs)));
  EXPECT_EQ("equal", Compared(Built("FrameEmpty"), Node("CATPart", "a.CATPart", Attrs)));
  // With no identifying field in the form nothing is compared or read.
  ASSERT_EQ(S_OK, Session("other"));
  EXPECT_EQ("equal", Compared(pCont, Node("CATPart", "a.CATPart", Attrs)));

  unsigned char bEqual = TRUE;
  const KDNIPdmObjNode_var spNode = Node("CATPart", "a.CATPart", Attrs);
  EXPECT_EQ("AssertionFailedERR_1003 pFormAttrListCont != NULL",
            kdn_test::ErrorOrNone(KDNDialogUtil::CompareIdentifyingAttributes(nullptr, spNode, &bEqual)));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmObjNode",
            kdn_test::ErrorOrNone(KDNDialogUtil::CompareIdentifyingAttributes(pCont, NULL_var, &bEqual)));
  EXPECT_EQ("AssertionFailedERR_1003 pbIdentifyingAttrsAreEqual != NULL",
            kdn_test::ErrorOrNone(KDNDialogUtil::CompareIdentifyingAttributes(pCont, spNode, nullptr)));
  EXPECT_TRUE(bEqual);
}

}  // namespace kdn_forms_identifying_test
