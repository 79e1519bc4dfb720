// The data of the update-attributes dialog: what SetData refuses and what
// it keeps, and the form of the object a dialog stands for; the dialog
// rebuilt from the form and values the server sends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../KDNUIBase/KDNFormFrameTestSupport.h"
#include "CATDlgEditor.h"
#include "CATDlgWidgetDriver.h"
#include "CATErrorMacros.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNodeCont.h"
#include "KDNPdmGraphUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNInteractiveDialogTest.h"
#include "KDNSchemaForm.h"
#include "KDNTestSupport.h"
#include "KDNUpdAttrsDialog.h"

namespace {

class UpdAttrsDialogData : public KDNInteractiveDialogTest {
 protected:
  void TearDown() override {
    for (KDNUpdAttrsDialog* pDialog : m_Dialogs) pDialog->RequestDelayedDestruction();
    KDNInteractiveDialogTest::TearDown();
  }
  KDNUpdAttrsDialog* NewDialog() {
    m_Dialogs.push_back(new KDNUpdAttrsDialog(KDNIPdmUpdCtx_var()));
    return m_Dialogs.back();
  }
  // n objects (SetData does not look at them).
  static CATListValCATBaseUnknown_var Nodes(int n) {
    CATListValCATBaseUnknown_var List;
    for (int i = 0; i < n; i++) List.Append(NULL_var);
    return List;
  }
  // The forms of the positions ("-": none).
  CATListPtrKDNSchemaForm Forms(const std::string& iPattern) {
    CATListPtrKDNSchemaForm List;
    for (size_t i = 0; i < iPattern.size(); i++) List.Append(iPattern[i] == '-' ? nullptr : &m_Forms[i]);
    return List;
  }
  static CATListValCATUnicodeString Texts(int n) {
    CATListValCATUnicodeString List;
    for (int i = 0; i < n; i++) List.Append("<d/>");
    return List;
  }

  KDNSchemaForm m_Forms[4];
  std::vector<KDNUpdAttrsDialog*> m_Dialogs;
};

// Refused data changes nothing; too many texts are kept and still fail; the
// dialog stands for the object after the texts, without a form once all
// are done.
TEST_F(UpdAttrsDialogData, SetDataChecksAndTheCurrentForm) {
  struct Case {
    const char* pcName;
    const char* pcMethod;
    int iNodes;
    const char* pcForms;
    int iTexts;
    const char* pcOutcome;
    int iKeptTexts;       // texts stored afterwards
    int iCurrentForm;     // position of the current form in m_Forms, -1 for none
  };
  const std::vector<Case> Cases = {
      {"first of three", "Fill", 3, "x-x", 0, "ok", 0, 0},
      {"third after two texts", "Fill", 3, "x-x", 2, "ok", 2, 2},
      {"object without form", "Fill", 3, "x-x", 1, "ok", 1, -1},
      {"empty name", "", 3, "x-x", 0, "AssertionFailedERR_1003 usMethodName.GetLengthInChar() > 0", 0, -1},
      {"sizes differ", "Fill", 3, "xx", 0, "AssertionFailedERR_1003 PdmNodes.Size() == SchemaForms.Size()", 0,
       -1},
      {"as many texts as objects", "Fill", 2, "xx", 2,
       "AssertionFailedERR_1003 DialogXmlStrings.Size() < PdmNodes.Size()", 2, -1},
  };
  for (const Case& C : Cases) {
    KDNUpdAttrsDialog* pDialog = NewDialog();
    EXPECT_EQ(kdn_test::Outcome(pDialog->SetData(C.pcMethod, "false", Nodes(C.iNodes), Forms(C.pcForms),
                                                 Texts(C.iTexts))),
              C.pcOutcome)
        << C.pcName;
    EXPECT_EQ(pDialog->GetDialogXmlStrings().Size(), C.iKeptTexts) << C.pcName;
    EXPECT_EQ(pDialog->GetCurrentSchemaFormPtr(), C.iCurrentForm < 0 ? nullptr : &m_Forms[C.iCurrentForm])
        << C.pcName;
  }
}


// The dialogs of one object, its form and the values of the session's graph.
class UpdAttrsDialogServerForm : public kdn_formframe_test::FormFrameTest {
 protected:
  void TearDown() override {
    for (KDNAttrsBaseDialog* pDialog : m_Dialogs)
      if (!pDialog->IsBeingDestroyed()) pDialog->RequestDelayedDestruction();
    m_Dialogs.clear();
    CATApplication::MainApplication()->RunUntilIdle();
    FormFrameTest::TearDown();
  }
  // A schema that knows the class Thing; the object K-1 and the server's
  // values K-SRV in the session's graph.
  void Seed() {
    m_Schema.Uninstall();
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    Xml.Add("<object name=\"Thing\" displayName=\"Thing\" icon=\"I_Kdn\"/>");
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    namespace rx = kdn_response_xml;
    const std::string Response = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
                                 rx::ObjectXml("K-1", "Thing",
                                               rx::AttrXml("fr_number", "OBJ-1") + rx::AttrXml("fr_text", "object text")) +
                                 rx::ObjectXml("K-SRV", "Thing", rx::AttrXml("fr_text", "server text")) +
                                 "</function></response>";
    ASSERT_EQ("ok", kdn_test::Outcome(
                        KDNPdmGraphUtil::UpdatePdmGraph(kdn_test::ParseDocument(Response.c_str()), nullptr, nullptr)));
  }
  static KDNIPdmNode_var Node(const char* pcKey) {
    KDNIPdmNodeCont_var spGraph;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spGraph));
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    if (!!spGraph) EXPECT_EQ(S_OK, spGraph->GetPdmNodeByKey(pcKey, &spNode, &bFound)) << pcKey;
    return spNode;
  }
  static std::string Text(CATDialog* pDialog, const char* pcField) {
    CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(CATDlgWidgetDriver::FindWidget(pDialog, pcField));
    return pEditor ? pEditor->GetText().ConvertToStdString() : "<no field>";
  }
  std::vector<KDNAttrsBaseDialog*> m_Dialogs;
};

// A field whose server method answered with the form: the copy for the same
// object is laid out from the server's form, filled from the object and
// then from the server's values, which win, and shown; the dialog the user
// changed ends. Without a form the copy cannot be built: nothing replaces
// the dialog, which stays.
TEST_F(UpdAttrsDialogServerForm, TheServersValuesOverTheObjectsInTheRebuiltDialog) {
  ASSERT_NO_FATAL_FAILURE(Seed());
  const KDNIPdmNode_var spObject = Node("K-1");
  ASSERT_TRUE(!!spObject);
  KDNUpdAttrsDialog* pDialog = new KDNUpdAttrsDialog(KDNIPdmUpdCtx_var());
  m_Dialogs.push_back(pDialog);
  CATListValCATBaseUnknown_var Objects;
  Objects.Append(CATBaseUnknown_var(spObject));
  CATListPtrKDNSchemaForm Forms;
  Forms.Append(Form("FrameRequired"));
  ASSERT_EQ("ok", kdn_test::Outcome(pDialog->SetData("Fill", "false", Objects, Forms, CATListValCATUnicodeString())));
  ASSERT_EQ("ok", kdn_test::Outcome(pDialog->Build(nullptr, NULL_var)));
  EXPECT_EQ("OBJ-1", Text(pDialog, "fr_number"));
  EXPECT_EQ("object text", Text(pDialog, "fr_text"));

  KDNINodeAttributes_var spServerValues(Node("K-SRV")), spNone;
  EXPECT_EQ(nullptr, pDialog->UpdateFromServerMethod(nullptr, spServerValues, spNone, nullptr, spNone, spNone));
  EXPECT_FALSE(pDialog->IsBeingDestroyed());
  KDNAttrsBaseDialog* pCopy =
      pDialog->UpdateFromServerMethod(Form("FrameRequired"), spServerValues, spNone, nullptr, spNone, spNone);
  ASSERT_NE(nullptr, pCopy);
  m_Dialogs.push_back(pCopy);
  EXPECT_NE(pDialog, pCopy);
  EXPECT_EQ("server text", Text(pCopy, "fr_text"));
  EXPECT_EQ("OBJ-1", Text(pCopy, "fr_number")) << "a value the server does not send stays the object's";
  EXPECT_EQ(static_cast<CATULong>(CATDlgShow), pCopy->GetVisibility());
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  // The copy stands for the same object with the same action.
  KDNUpdAttrsDialog* pUpdCopy = dynamic_cast<KDNUpdAttrsDialog*>(pCopy);
  ASSERT_NE(nullptr, pUpdCopy);
  EXPECT_EQ(Form("FrameRequired"), pUpdCopy->GetCurrentSchemaFormPtr());
}

}  // namespace
