// The attribute dialog driven as a person drives it: built from a schema
// form, fields typed, OK, Apply, Cancel and the close box pressed; the
// subclass's action records what it gets and may refuse. The CATIA product
// of the dialog receives the mapped values only once the action accepted
// them: a refused OK leaves its properties and its dirty flag as they were.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../KDNUIBase/KDNFormFrameTestSupport.h"
#include "CATDlgCheckButton.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATIPrdProperties.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNAttrsDialog.h"
#include "KDNContextUtil.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDocUtil.h"
#include "KDNDrawingUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaUtil.h"
#include "KDNRecordingAttrsDialog.h"
#include "KDNUiTestNodes.h"

namespace attrs_ok_test {

using namespace kdn_formframe_test;
using kdn_test::Narrow;

class AttrsDialogTest : public FormFrameTest {
 protected:
  void SetUp() override {
    FormFrameTest::SetUp();
    // "fr_text" feeds the CAD document's nomenclature and the drawing
    // parameter "TST_Title", "fr_number" its user-defined property
    // "TST_Number"; "fr_tags" only goes from PDM to CATIA.
    ASSERT_EQ(S_OK, KDNStoreSession(Mappings({{"Nomenclature", "fr_text||File"},
                                              {"Definition", "fr_tags|PdmToCad|File"},
                                              {"UDPNames", "fr_number"},
                                              {"UDPDisplayNames", "TST_Number"}},
                                             {{"fr_number", "fr_number|CadToPdm|File"},
                                              {"CadDrawingAttributes", "TST_Title"},
                                              {"TST_Title", "fr_text||File"}})));
  }
  void TearDown() override {
    if (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("TSTAttrsDialog")) pLive->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    if (m_pDocument) CATDocumentServices::Remove(*m_pDocument);
    if (m_pDrawing) CATDocumentServices::Remove(*m_pDrawing);
    FormFrameTest::TearDown();
  }

  // The mapping settings under both of their names ("Catia..." and "Cad..."),
  // then the other attributes.
  static KDNSessionAttrs Mappings(const KDNSessionAttrs& iMappings, const KDNSessionAttrs& iOthers = {}) {
    KDNSessionAttrs Attrs;
    for (const auto& Mapping : iMappings)
      for (const char* pcPrefix : {"Catia", "Cad"}) Attrs.push_back({pcPrefix + Mapping.first, Mapping.second});
    Attrs.insert(Attrs.end(), iOthers.begin(), iOthers.end());
    return Attrs;
  }
  RecordingAttrsDialog* Open(const char* pcForm = "FrameForm", CATDlgStyle iStyle = CATDlgWndBtnOKApplyCancel) {
    RecordingAttrsDialog* pDialog = new RecordingAttrsDialog(Window(), &m_Record, iStyle);
    EXPECT_EQ(S_OK, pDialog->Build(pcForm));
    pDialog->SetVisibility(CATDlgShow);
    return pDialog;
  }
  // The root product of a new product document, its nomenclature "old" and
  // its user-defined property "TST_Number" "N-0", the document clean.
  CATIProduct_var Product() {
    EXPECT_EQ(S_OK, CATDocumentServices::New("CATProduct", m_pDocument));
    CATIProduct_var spRoot;
    EXPECT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*m_pDocument, &spRoot));
    EXPECT_EQ(S_OK, CATIPrdProperties_var(spRoot)->SetNomenclature("old"));
    EXPECT_EQ(S_OK, KDNPsnTreeUtil::SetUserDefinedPropertyValue("TST_Number", "N-0", &spRoot, nullptr));
    m_pDocument->SetDirty(FALSE);
    return spRoot;
  }
  // "nomenclature|TST_Number|dirty" of the product.
  std::string Catia(const CATIProduct_var& spProduct) const {
    CATUnicodeString usNomenclature, usNumber;
    CATIPrdProperties_var(spProduct)->GetNomenclature(usNomenclature);
    unsigned char bExists = FALSE;
    KDNPsnTreeUtil::UserDefinedPropertyExists(spProduct, "TST_Number", &bExists, &usNumber);
    return Narrow(usNomenclature) + "|" + Narrow(usNumber) + "|" + (m_pDocument->IsDirty() ? "dirty" : "clean");
  }
  static HRESULT Type(RecordingAttrsDialog* pDialog, const char* pcName, const char* pcText) {
    return FormFrameTest::Type(pDialog->GetFormAttrListCont(), pcName, pcText);
  }
  static bool IsOpen(const char* pcName) { return CATDlgWidgetDriver::FindLiveDialog(pcName) != nullptr; }
  static void RunLoop() { CATApplication::MainApplication()->RunUntilIdle(); }

  // A new clean drawing without parameters.
  CATIEditor_var Drawing() {
    EXPECT_EQ(S_OK, CATDocumentServices::New("CATDrawing", m_pDrawing));
    m_pDrawing->SetDirty(FALSE);
    return CATIEditor_var(m_pDrawing);
  }
  // "TST_Title=value|dirty" of the drawing ("-" for a missing parameter).
  std::string DrawingState() const {
    CATListValCATUnicodeString Names, Values;
    Names.Append("TST_Title");
    CATRawCollint Found;
    EXPECT_EQ(S_OK, KDNDrawingUtil::GetParameterFromDrawing(m_pDrawing, Names, &Values, &Found));
    return "TST_Title=" + (Found.Size() == 1 && Found[1] ? Narrow(Values[1]) : std::string("-")) + "|" +
           (m_pDrawing->IsDirty() ? "dirty" : "clean");
  }

  ActionRecord m_Record;
  CATDocument* m_pDocument = nullptr;
  CATDocument* m_pDrawing = nullptr;
};

TEST_F(AttrsDialogTest, BuiltFromTheFormAndConfirmedWithOk) {
  RecordingAttrsDialog* pDialog = Open();
  // One grid frame: label row (the class has a display name), spacer, form, spacer.
  ASSERT_NE(nullptr, pDialog->GetFormAttrListCont());
  EXPECT_EQ(nullptr, pDialog->GetFormAttrListContPart());
  ASSERT_EQ(S_OK, Type(pDialog, "fr_number", "4711"));
  ASSERT_EQ(S_OK, Type(pDialog, "fr_text", "Bracket & \"plate\""));

  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  ASSERT_EQ(1u, m_Record.Calls.size());
  EXPECT_NE(std::string::npos, m_Record.Calls[0].find("fr_number=4711,")) << m_Record.Calls[0];
  EXPECT_NE(std::string::npos, m_Record.Calls[0].find("fr_text=Bracket & \"plate\",")) << m_Record.Calls[0];
  EXPECT_EQ("|keep", m_Record.Calls[0].substr(m_Record.Calls[0].size() - 5));
  RunLoop();
  EXPECT_FALSE(IsOpen("TSTAttrsDialog"));
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
}

// A form without attributes is still built, empty, after one information
// naming the form; in batch mode the information goes to the list instead.
TEST_F(AttrsDialogTest, AFormWithoutAttributesIsBuiltEmptyAfterOneInformation) {
  RecordingAttrsDialog* pDialog = Open("FrameEmpty");
  ASSERT_NE(nullptr, pDialog->GetFormAttrListCont());
  EXPECT_EQ(0, Fields(pDialog->GetFormAttrListCont()).Size());
  std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Boxes.size());
  EXPECT_NE(0u, Boxes[0].style & CATDlgNfyInformation);
  EXPECT_NE(std::string::npos, Narrow(Boxes[0].text).find("The form \"FrameEmpty\" has no attributes"))
      << Narrow(Boxes[0].text);
  EXPECT_EQ(0u, Narrow(Boxes[0].title).find("Information ")) << Narrow(Boxes[0].title);
  pDialog->RequestDelayedDestruction();
  RunLoop();

  KDNGlobVarsUtil::SetUseBatchMode();
  pDialog = Open("FrameEmpty");
  KDNGlobVarsUtil::UnSetUseBatchMode();
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty()) << "a box in batch mode";
  ASSERT_NE(nullptr, pDialog->GetFormAttrListCont());
  pDialog->RequestDelayedDestruction();
  RunLoop();
}

// OK carries the update-parameters dialog's reconnect choice into the
// update ("Reconnect"); without a choice "Reconnect" stays as it was.
TEST_F(AttrsDialogTest, OkCarriesTheReconnectChoiceIntoTheUpdate) {
  const struct {
    const char* pcName;
    const char* pcChoice;  // "ReconnectForDialog", null for none
    const char* pcBefore;  // "Reconnect" before the OK
    const char* pcAfter;
  } Rows[] = {
      {"reconnect chosen", "true", "false", "true"},
      {"no reconnect chosen", "false", "true", "false"},
      {"no choice made", nullptr, "true", "true"},
  };
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.pcName);
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::RemoveUpdateParameter("ReconnectForDialog"));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter("Reconnect", r.pcBefore, "test"));
    if (r.pcChoice) ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter("ReconnectForDialog", r.pcChoice, "test"));
    RecordingAttrsDialog* pDialog = Open();
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
    RunLoop();
    CATUnicodeString usReconnect;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetUpdateParameter("Reconnect", &usReconnect));
    EXPECT_EQ(r.pcAfter, Narrow(usReconnect));
  }
  KDNErrorUtil::ForgetError(KDNGlobVarsUtil::RemoveUpdateParameter("ReconnectForDialog"));
  KDNErrorUtil::ForgetError(KDNGlobVarsUtil::RemoveUpdateParameter("Reconnect"));
}

// OK with a product and a drawing: the action's answer decides whether
// CATIA changes and whether the dialog stays.
TEST_F(AttrsDialogTest, RefusedOkLeavesCatiaUnchanged) {
  const struct {
    const char* name;
    HRESULT answer;
    bool keep;
    const char* catia;    // the product after OK
    const char* drawing;  // the drawing after OK
    bool open;            // dialog still open
    size_t boxes;
  } rows[] = {
      {"accepted", S_OK, false, "Bracket|4711|dirty", "TST_Title=Bracket|dirty", false, 0},
      {"accepted, kept open", S_OK, true, "Bracket|4711|dirty", "TST_Title=Bracket|dirty", true, 0},
      {"refused with a message", S_FALSE, false, "old|N-0|clean", "TST_Title=-|clean", true, 1},
      {"refused without a message", E_FAIL, false, "old|N-0|clean", "TST_Title=-|clean", true, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    m_Record = ActionRecord();
    m_Record.Keep = row.keep;
    m_Record.Answer = row.answer == S_FALSE ? CATError::GetReturn(2, KDNMessageUtil::NoPartDialogDefined("Part A"),
                                                                  nullptr, __FILE__, __LINE__)
                                            : row.answer;
    const CATIProduct_var spProduct = Product();
    RecordingAttrsDialog* pDialog = Open();
    pDialog->SetProduct(spProduct);
    pDialog->SetDrawingEditor(Drawing());
    ASSERT_EQ(S_OK, Type(pDialog, "fr_number", "4711"));
    ASSERT_EQ(S_OK, Type(pDialog, "fr_text", "Bracket"));
    ASSERT_EQ(S_OK, Type(pDialog, "fr_tags", "never written"));
    if (row.boxes) CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);

    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK"));
    RunLoop();
    EXPECT_EQ(1u, m_Record.Calls.size());
    EXPECT_EQ(row.catia, Catia(spProduct));
    EXPECT_EQ(row.drawing, DrawingState());
    EXPECT_EQ(row.open, IsOpen("TSTAttrsDialog"));
    EXPECT_EQ(row.boxes, CATDlgNotifyDriver::TakeShownBoxes().size());
    if (IsOpen("TSTAttrsDialog")) pDialog->RequestDelayedDestruction();
    RunLoop();
    CATDocumentServices::Remove(*m_pDocument);
    CATDocumentServices::Remove(*m_pDrawing);
    m_pDocument = m_pDrawing = nullptr;
  }
}

// The lines of a multi-line field at OK: a standard property and a drawing
// parameter receive them one per line; the user-defined property the same
// attribute is mapped to as well keeps its value (the standard property
// takes the attribute).
TEST_F(AttrsDialogTest, MultiLineValuesAreWrittenAsLines) {
  ASSERT_EQ(S_OK, KDNStoreSession(Mappings({{"Nomenclature", "fr_tags||File"},
                                            {"UDPNames", "fr_tags"},
                                            {"UDPDisplayNames", "TST_Number"}},
                                           {{"fr_tags", "fr_tags|CadToPdm|File"},
                                            {"CadDrawingAttributes", "TST_Title"},
                                            {"TST_Title", "fr_tags||File"}})));
  const CATIProduct_var spProduct = Product();
  RecordingAttrsDialog* pDialog = Open();
  pDialog->SetProduct(spProduct);
  pDialog->SetDrawingEditor(Drawing());
  ASSERT_EQ(S_OK, Type(pDialog, "fr_tags", "A\nB\nC"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK"));
  RunLoop();
  EXPECT_EQ(1u, m_Record.Calls.size());
  EXPECT_EQ("A\nB\nC|N-0|dirty", Catia(spProduct));
  EXPECT_EQ("TST_Title=A\nB\nC|dirty", DrawingState());
}

// A user-defined property takes the field's single value, never the lines of
// a value set joined.
TEST_F(AttrsDialogTest, AUserDefinedPropertyTakesTheSingleValue) {
  ASSERT_EQ(S_OK, KDNStoreSession(Mappings({{"UDPNames", "fr_tags"}, {"UDPDisplayNames", "TST_Number"}},
                                           {{"fr_tags", "fr_tags|CadToPdm|File"}})));
  const CATIProduct_var spProduct = Product();
  RecordingAttrsDialog* pDialog = Open();
  pDialog->SetProduct(spProduct);
  ASSERT_EQ(S_OK, Type(pDialog, "fr_tags", "A\nB\nC"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK"));
  RunLoop();
  EXPECT_EQ(1u, m_Record.Calls.size());
  // The empty "fr_text" still feeds the nomenclature; the property holds
  // the set's single value, which is empty.
  EXPECT_EQ("||dirty", Catia(spProduct));
}

// A dialog with a part form: the object form writes through the document's
// side of the mappings (its user-defined property too), then the part form
// through the part's side, so a property fed by both ends with the part
// form's value.
TEST_F(AttrsDialogTest, ThePartFormWritesAfterTheObjectForm) {
  ASSERT_EQ(S_OK, KDNStoreSession(Mappings({{"Nomenclature", "fr_text||File,fr_extra||Part"}})));
  const CATIProduct_var spProduct = Product();
  RecordingAttrsDialog* pDialog = new RecordingAttrsDialog(Window(), &m_Record);
  ASSERT_EQ(S_OK, pDialog->Build(Form("FrameRequired"), Form("FrameOther")));
  pDialog->SetVisibility(CATDlgShow);
  pDialog->SetProduct(spProduct);
  ASSERT_EQ(S_OK, Type(pDialog, "fr_number", "N-1"));
  ASSERT_EQ(S_OK, Type(pDialog, "fr_text", "from the object form"));
  ASSERT_EQ(S_OK, FormFrameTest::Type(pDialog->GetFormAttrListContPart(), "fr_extra", "from the part form"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK"));
  RunLoop();
  EXPECT_EQ(1u, m_Record.Calls.size());
  EXPECT_EQ("from the part form|N-1|dirty", Catia(spProduct));
}

// A drawing editor whose document is a part or a product: OK writes no
// drawing parameter into it and tells nothing, also where internal errors
// are shown.
TEST_F(AttrsDialogTest, AnEditorOfAnotherDocumentThanADrawingIsLeftAlone) {
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  struct PromptReset {
    ~PromptReset() { KDNGlobVarsUtil::SetPromptInternalErrors(FALSE); }
  } Reset;
  for (const char* pcType : {"CATPart", "CATProduct"}) {
    SCOPED_TRACE(pcType);
    m_Record = ActionRecord();
    CATDocument* pOther = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New(pcType, pOther));
    pOther->SetDirty(FALSE);
    RecordingAttrsDialog* pDialog = Open();
    pDialog->SetDrawingEditor(CATIEditor_var(pOther));
    ASSERT_EQ(S_OK, Type(pDialog, "fr_text", "Bracket"));
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK"));
    RunLoop();
    EXPECT_EQ(1u, m_Record.Calls.size());
    EXPECT_FALSE(IsOpen("TSTAttrsDialog"));
    EXPECT_FALSE(pOther->IsDirty());
    EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
    CATDocumentServices::Remove(*pOther);
  }
}

// The command that opened a dialog: counts the notifications that reach it.
class AttrsCountingFather : public CATDlgDialog {
 public:
  explicit AttrsCountingFather(CATDialog* iParent) : CATDlgDialog(iParent, "TSTAttrsFather") {}
  CATNotifPropagationMode AnalyseNotification(CATCommand*, CATNotification*) override {
    ++m_iReceived;
    return CATNotifDontTransmitToFather;
  }
  int m_iReceived = 0;
};

TEST_F(AttrsDialogTest, ApplyKeepsTheDialogCancelAndCloseBoxEndIt) {
  RecordingAttrsDialog* pDialog = Open();
  ASSERT_EQ(S_OK, Type(pDialog, "fr_text", "first"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "Apply"));
  RunLoop();
  ASSERT_EQ(1u, m_Record.Calls.size());
  EXPECT_EQ("|no keep", m_Record.Calls[0].substr(m_Record.Calls[0].size() - 8));
  EXPECT_TRUE(IsOpen("TSTAttrsDialog"));

  for (const char* pcButton : {"Cancel", "WindowClose"}) {
    SCOPED_TRACE(pcButton);
    m_Record.Cancels = 0;
    RecordingAttrsDialog* pOpen = pcButton[0] == 'C' ? pDialog : Open();
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pOpen, pcButton)) << CATDlgWidgetDriver::LastError();
    RunLoop();
    EXPECT_EQ(1, m_Record.Cancels);
    EXPECT_FALSE(IsOpen("TSTAttrsDialog"));
  }
  EXPECT_EQ(1u, m_Record.Calls.size());

  // The command that opened the dialog learns that it was cancelled or
  // closed.
  for (const char* pcButton : {"Cancel", "WindowClose"}) {
    SCOPED_TRACE(pcButton);
    AttrsCountingFather* pFather = new AttrsCountingFather(Window());
    RecordingAttrsDialog* pChild = new RecordingAttrsDialog(pFather, &m_Record);
    ASSERT_EQ(S_OK, pChild->Build("FrameForm"));
    pChild->SetVisibility(CATDlgShow);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pChild, pcButton)) << CATDlgWidgetDriver::LastError();
    RunLoop();
    EXPECT_EQ(1, pFather->m_iReceived);
    pFather->RequestDelayedDestruction();
    RunLoop();
  }

  // A second close before the loop ends the dialog changes nothing.
  m_Record.Cancels = 0;
  RecordingAttrsDialog* pClosed = Open();
  ASSERT_EQ(S_OK, pClosed->FireNotification("Cancel"));
  pClosed->FireNotification("WindowClose");
  RunLoop();
  EXPECT_EQ(1, m_Record.Cancels);
}

// Apply saves the dialog's values for reuse unless the schema switches it
// off with exactly "false".
TEST_F(AttrsDialogTest, ApplySavesTheValuesUnlessTheSchemaSaysFalse) {
  struct Row {
    const char* setting;  // null: no setting
    int saves;
  } Rows[] = {{nullptr, 1}, {"true", 1}, {"FALSE", 1}, {"false", 0}};
  for (const Row& r : Rows) {
    for (const char* pcButton : {"Apply", "OK"}) {
      SCOPED_TRACE(std::string(r.setting ? r.setting : "(no setting)") + " " + pcButton);
      m_Schema.Uninstall();
      kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
      if (r.setting)
        Xml.Replace("<setting name=\"CorrespondingPartWidgetName\"",
                    std::string("<setting name=\"Upd-SaveDlgAttrValues\" value=\"") + r.setting +
                        "\"/>\n<setting name=\"CorrespondingPartWidgetName\"");
      ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
      m_Record = ActionRecord();
      RecordingAttrsDialog* pDialog = Open();
      ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, pcButton));
      RunLoop();
      EXPECT_EQ(r.saves, m_Record.Saves);
      EXPECT_EQ(1u, m_Record.Calls.size());
      const bool bApply = std::string(pcButton) == "Apply";
      EXPECT_EQ(bApply, IsOpen("TSTAttrsDialog"));
      if (bApply) pDialog->RequestDelayedDestruction();
      RunLoop();
    }
  }
}

TEST_F(AttrsDialogTest, DialogWithoutApplyButtonRefusesApply) {
  RecordingAttrsDialog* pDialog = Open("FrameForm", CATDlgWndBtnOKCancel);
  EXPECT_NE(S_OK, CATDlgWidgetDriver::Press(pDialog, "Apply"));
  EXPECT_TRUE(m_Record.Calls.empty());
}

// The mapping entries "attribute|direction|side" into the part and CAD tables.
TEST_F(AttrsDialogTest, StandardPropertyMappings) {
  const struct {
    const char* name;
    const char* definition;
    const char* part;
    const char* cad;
    bool ok;
  } rows[] = {
      {"both sides", "number|CadToPdm|Part,number||File", "number=Definition", "number=Definition", true},
      {"PDM to CAD only", "weight|PdmToCad|Part", "", "", true},
      {"malformed entry ends it", "a||File,name|CadToPdm,b||File", "", "a=Definition", false},
      {"no setting", "", "", "", true},
  };
  RecordingAttrsDialog* pDialog = Open();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(S_OK, KDNStoreSession(Mappings({{"Definition", row.definition}})));
    CATHashTabKDNHashTableStringValue Part(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
    CATHashTabKDNHashTableStringValue Cad(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
    const HRESULT hr = pDialog->GetCatiaPdmAttrMapping(&Part, &Cad);
    EXPECT_EQ(row.ok, SUCCEEDED(hr));
    if (FAILED(hr)) EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(hr));
    auto Text = [](CATHashTabKDNHashTableStringValue& Ht) {
      return MappingText(Ht, {"number", "weight", "a", "b", "name"});
    };
    EXPECT_EQ(row.part, Text(Part));
    EXPECT_EQ(row.cad, Text(Cad));
    KDNHashTableUtil::RemoveAll(&Part, TRUE);
    KDNHashTableUtil::RemoveAll(&Cad, TRUE);
  }
}

// User-defined property mappings: one PDM attribute listed twice feeds the
// part's and the CAD document's property from the two entries of its own
// setting; an entry only from PDM to CATIA maps nothing.
TEST_F(AttrsDialogTest, UserDefinedPropertyMappings) {
  const struct {
    const char* name;
    const char* names;
    const char* display;
    const char* setting;  // the setting of "number"
    const char* part;
    const char* cad;
    bool ok;
  } rows[] = {
      {"listed once", "number", "Nr", "number||Part", "number=Nr", "", true},
      {"listed twice for part and document", "number,number", "PartNo,CadNo", "number||Part,number|CadToPdm|File",
       "number=PartNo", "number=CadNo", true},
      {"first entry only towards CATIA", "number,number", "PartNo,CadNo", "number|PdmToCad|Part,number||File", "", "",
       true},
      {"no names", "", "", "", "", "", true},
      {"names without display names", "number", "", "number||Part", "", "", false},
      {"listed twice with one entry maps the first listing", "number,number", "PartNo,CadNo", "number||Part",
       "number=PartNo", "", true},
      {"an empty own setting is no entry", "number", "Nr", "", "", "", false},
      {"more names than display names", "number,other,third", "Nr,Other", "number||Part", "", "", false},
  };
  RecordingAttrsDialog* pDialog = Open();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(S_OK, KDNStoreSession(Mappings({{"UDPNames", row.names}, {"UDPDisplayNames", row.display}},
                                             {{"number", row.setting}})));
    CATHashTabKDNHashTableStringValue Part(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
    CATHashTabKDNHashTableStringValue Cad(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
    const HRESULT hr = pDialog->GetUDPCatiaPdmAttrMapping(&Part, &Cad);
    EXPECT_EQ(row.ok, SUCCEEDED(hr));
    KDNErrorUtil::ForgetError(hr);
    auto Text = [](CATHashTabKDNHashTableStringValue& Ht) {
      return MappingText(Ht, {"number"});
    };
    EXPECT_EQ(row.part, Text(Part));
    EXPECT_EQ(row.cad, Text(Cad));
    KDNHashTableUtil::RemoveAll(&Part, TRUE);
    KDNHashTableUtil::RemoveAll(&Cad, TRUE);
  }
}

// Drawing parameters: each parameter's own setting names the PDM attributes
// that feed it, on the part's or the document's side; a parameter without
// its own setting or with a malformed entry fails.
TEST_F(AttrsDialogTest, DrawingParameterMappings) {
  const struct {
    const char* name;
    const char* parameters;
    const char* title;  // the setting of "TST_Title"
    const char* part;
    const char* cad;
    bool ok;
  } rows[] = {
      {"both sides", "TST_Title", "title||File,name|CadToPdm|Part", "name=TST_Title", "title=TST_Title", true},
      {"PDM to CAD only", "TST_Title", "title|PdmToCad|File", "", "", true},
      {"two parameters", "TST_Title,TST_Scale", "title||File", "", "scale=TST_Scale,title=TST_Title", true},
      {"no parameters", "", "title||File", "", "", true},
      {"a parameter without its setting", "TST_Title,TST_Missing", "title||File", "", "title=TST_Title", false},
      {"a malformed entry", "TST_Title", "title||File,name|Part", "", "title=TST_Title", false},
  };
  RecordingAttrsDialog* pDialog = Open();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(S_OK, KDNStoreSession(Mappings({}, {{"CadDrawingAttributes", row.parameters},
                                                  {"TST_Title", row.title},
                                                  {"TST_Scale", "scale||File"}})));
    CATHashTabKDNHashTableStringValue Part(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
    CATHashTabKDNHashTableStringValue Cad(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
    const HRESULT hr = pDialog->GetDrwCatiaPdmAttrMapping(&Part, &Cad);
    EXPECT_EQ(row.ok, SUCCEEDED(hr));
    KDNErrorUtil::ForgetError(hr);
    auto Text = [](CATHashTabKDNHashTableStringValue& Ht) {
      return MappingText(Ht, {"name", "scale", "title"});
    };
    EXPECT_EQ(row.part, Text(Part));
    EXPECT_EQ(row.cad, Text(Cad));
    KDNHashTableUtil::RemoveAll(&Part, TRUE);
    KDNHashTableUtil::RemoveAll(&Cad, TRUE);
  }
}

}  // namespace attrs_ok_test

namespace attrs_fill_test {

using attrs_ok_test::ActionRecord;
using attrs_ok_test::RecordingAttrsDialog;
using kdn_test::Narrow;

class AttrsFillTest : public kdn_formframe_test::FormFrameTest {};

// A PDM node's string attributes fill the fields of their names and a simple
// list fills a multi-value field with all its values; a field the node lacks
// keeps what it showed; outside "Register" and "Create" forms an autoname
// field shows the node's value.
TEST_F(AttrsFillTest, FormFilledFromPdmNode) {
  const KDNINodeAttributes_var spNode(kdn_ui_test::ModelObjNode(
      "K1", "CAD", {}, "<a name=\"fr_tags\" type=\"GenericSimpleList\"><v>A1</v><v>C&amp;3</v></a>"));
  ASSERT_TRUE(!!spNode);
  ASSERT_EQ(S_OK, spNode->SetStringAttributeValue("fr_text", "Steel"));
  ASSERT_EQ(S_OK, spNode->SetStringAttributeValue("fr_auto", "AUTO-7"));
  ActionRecord Record;
  RecordingAttrsDialog* pDialog = new RecordingAttrsDialog(Window(), &Record);
  ASSERT_EQ(S_OK, pDialog->Build("FrameForm"));
  ASSERT_EQ(S_OK, pDialog->SetStringAttributeValue("fr_number", "kept"));
  EXPECT_EQ(E_FAIL, pDialog->SetStringAttributeValue("no_such_field", "x"));
  // Only a single-value field takes a value from outside.
  EXPECT_EQ(E_FAIL, pDialog->SetStringAttributeValue("fr_tags", "x"));
  EXPECT_EQ(0, FieldOf(pDialog->GetFormAttrListCont(), "fr_tags")->GetValueSet().Size());

  ASSERT_EQ(S_OK, pDialog->FillDialogWithPdmNodeValues(spNode, pDialog->GetFormAttrListCont(), FALSE, ""));
  KDNFormAttrListCont* pCont = pDialog->GetFormAttrListCont();
  EXPECT_EQ("Steel", CATDlgWidgetDriver::ShownValue(FieldOf(pCont, "fr_text")->GetDialogElement()));
  EXPECT_EQ("AUTO-7", CATDlgWidgetDriver::ShownValue(FieldOf(pCont, "fr_auto")->GetDialogElement()));
  EXPECT_EQ("kept", CATDlgWidgetDriver::ShownValue(FieldOf(pCont, "fr_number")->GetDialogElement()));
  EXPECT_EQ("A1|C&3", CATDlgWidgetDriver::ShownValue(FieldOf(pCont, "fr_tags")->GetDialogElement()));

  // The dialog XML of the one form holds the filled values, escaped once.
  ASSERT_EQ(S_OK, pDialog->SetStringAttributeValue("fr_text", "a\" action=\"Delete"));
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, pDialog->ToXml(&usXml));
  const std::string Xml = Narrow(usXml);
  EXPECT_EQ(0u, Xml.find("<d ")) << Xml;
  EXPECT_EQ(std::string::npos, Xml.find("<d ", 1)) << Xml;
  EXPECT_NE(std::string::npos, Xml.find("a&quot; action=&quot;Delete")) << Xml;
  pDialog->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

// In register and create forms an autoname field the node defines shows the
// autoname placeholder instead of the node's value, unless the server drives
// the dialog; a field the node lacks keeps what it showed in every form.
TEST_F(AttrsFillTest, AutonameFieldsOfRegisterAndCreateForms) {
  const struct {
    const char* name;
    const char* form;
    bool serverMethod;
    bool placeholder;
  } rows[] = {
      {"register form", "Register", false, true},
      {"create form", "Create", false, true},
      {"other form", "FillOther", false, false},
      {"server-driven create form", "Create", true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    m_Schema.Uninstall();
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    if (row.serverMethod) Xml.SetAttribute("dynDlgServerMethod", "TST_DynDialog");
    Xml.Add("<form name=\"Register\">\n"
            "  <formAttribute name=\"fr_auto\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
            "  <formAttribute name=\"fr_text\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
            "</form>\n"
            "<form name=\"Create\">\n"
            "  <formAttribute name=\"fr_auto\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
            "  <formAttribute name=\"fr_text\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
            "</form>\n"
            "<form name=\"FillOther\">\n"
            "  <formAttribute name=\"fr_auto\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
            "  <formAttribute name=\"fr_text\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
            "</form>");
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    const std::string Placeholder = Narrow(KDNSchemaUtil::GetAutonameDlgAttrValue());
    ASSERT_NE("", Placeholder);
    ASSERT_NE("AUTO-7", Placeholder);

    ActionRecord Record;
    RecordingAttrsDialog* pDialog = new RecordingAttrsDialog(Window(), &Record);
    ASSERT_EQ(S_OK, pDialog->Build(row.form));
    KDNFormAttrListCont* pCont = pDialog->GetFormAttrListCont();
    ASSERT_TRUE(pCont != nullptr);
    ASSERT_EQ(S_OK, pDialog->SetStringAttributeValue("fr_auto", "typed"));

    // A node without the autoname attribute leaves the field alone.
    const KDNINodeAttributes_var spBare(kdn_ui_test::ModelObjNode("K2"));
    ASSERT_TRUE(!!spBare);
    ASSERT_EQ(S_OK, spBare->SetStringAttributeValue("fr_text", "Brass"));
    ASSERT_EQ(S_OK, pDialog->FillDialogWithPdmNodeValues(spBare, pCont, FALSE, ""));
    EXPECT_EQ("typed", CATDlgWidgetDriver::ShownValue(FieldOf(pCont, "fr_auto")->GetDialogElement()));
    EXPECT_EQ("Brass", CATDlgWidgetDriver::ShownValue(FieldOf(pCont, "fr_text")->GetDialogElement()));

    const KDNINodeAttributes_var spNode(kdn_ui_test::ModelObjNode("K3"));
    ASSERT_TRUE(!!spNode);
    ASSERT_EQ(S_OK, spNode->SetStringAttributeValue("fr_auto", "AUTO-7"));
    ASSERT_EQ(S_OK, spNode->SetStringAttributeValue("fr_text", "Steel"));
    ASSERT_EQ(S_OK, pDialog->FillDialogWithPdmNodeValues(spNode, pCont, FALSE, ""));
    EXPECT_EQ(row.placeholder ? Placeholder : std::string("AUTO-7"),
              CATDlgWidgetDriver::ShownValue(FieldOf(pCont, "fr_auto")->GetDialogElement()));
    EXPECT_EQ("Steel", CATDlgWidgetDriver::ShownValue(FieldOf(pCont, "fr_text")->GetDialogElement()));
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// A string value taken from a data source is shown with its display text
// when the schema asks for display texts.
TEST_F(AttrsFillTest, ADataSourceValueIsShownWithItsDisplayText) {
  m_Schema.Uninstall();
  kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
  Xml.Add("<showDataSourceNlsValues value=\"true\"/>\n"
          "<attribute name=\"fr_shown\" dataSource=\"Materials\"/>\n"
          "<form name=\"FillShown\">\n"
          "  <formAttribute name=\"fr_shown\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
          "</form>");
  ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  const KDNINodeAttributes_var spNode(kdn_ui_test::ModelObjNode("K4"));
  ASSERT_TRUE(!!spNode);
  ASSERT_EQ(S_OK, spNode->SetStringAttributeValue("fr_shown", "A1"));
  ActionRecord Record;
  RecordingAttrsDialog* pDialog = new RecordingAttrsDialog(Window(), &Record);
  ASSERT_EQ(S_OK, pDialog->Build("FillShown"));
  KDNFormAttrListCont* pCont = pDialog->GetFormAttrListCont();
  ASSERT_TRUE(pCont != nullptr);
  ASSERT_EQ(S_OK, pDialog->FillDialogWithPdmNodeValues(spNode, pCont, FALSE, ""));
  EXPECT_EQ("Steel", CATDlgWidgetDriver::ShownValue(FieldOf(pCont, "fr_shown")->GetDialogElement()));
  pDialog->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

}  // namespace attrs_fill_test

namespace attrs_catia_fill_test {

using attrs_ok_test::ActionRecord;
using attrs_ok_test::RecordingAttrsDialog;
using kdn_test::Narrow;

class AttrsCatiaFillTest : public attrs_ok_test::AttrsDialogTest {};

// The product's values into the held values of the fields: the first source
// that sets a field wins (definition before nomenclature before user-defined
// properties); entries of the other context are not applied.
TEST_F(AttrsCatiaFillTest, FormFilledFromProduct) {
  ASSERT_EQ(S_OK, KDNStoreSession(Mappings({{"Definition", "fr_text||File"},
                                            {"Nomenclature", "fr_text||File,fr_number|CadToPdm|File"},
                                            {"Revision", "fr_tags||File"},
                                            {"UDPNames", "fr_class,fr_file"},
                                            {"UDPDisplayNames", "TST_Class,TST_Missing"}},
                                           {{"fr_class", "fr_class||File,fr_text||File"},
                                            {"fr_file", "fr_file||File"},
                                            {"UnusedForPart", "fr_auto||Part"}})));
  CATIProduct_var spProduct = Product();
  ASSERT_EQ(S_OK, CATIPrdProperties_var(spProduct)->SetDefinition("D-1"));
  // Lines ended by CR-LF and by LF alone.
  ASSERT_EQ(S_OK, CATIPrdProperties_var(spProduct)->SetRevision("r1\r\nr2\nr3"));
  ASSERT_EQ(S_OK, KDNPsnTreeUtil::SetUserDefinedPropertyValue("TST_Class", "C-1", &spProduct, nullptr));
  RecordingAttrsDialog* pDialog = Open();
  KDNFormAttrListCont* pCont = pDialog->GetFormAttrListCont();
  ASSERT_EQ(S_OK, pDialog->SetStringAttributeValue("fr_file", "kept"));

  EXPECT_TRUE(pDialog->FillDialogWithCatiaValues(spProduct, pCont));
  EXPECT_EQ("D-1", Narrow(FieldOf(pCont, "fr_text")->GetValue()));
  EXPECT_EQ("old", Narrow(FieldOf(pCont, "fr_number")->GetValue()));
  EXPECT_EQ("C-1", Narrow(FieldOf(pCont, "fr_class")->GetValue()));
  EXPECT_EQ("kept", Narrow(FieldOf(pCont, "fr_file")->GetValue()));
  KDNDialogElementContainer* pTags = nullptr;
  for (int i = 1; i <= Fields(pCont).Size(); ++i)
    if (Fields(pCont)[i]->GetName() == "fr_tags") pTags = Fields(pCont)[i];
  ASSERT_NE(nullptr, pTags);
  EXPECT_EQ("r1|r2|r3", kdn_forms_test::Join(pTags->GetValueSet()));
  // Only the held values change, not what the widgets show.
  EXPECT_EQ("", CATDlgWidgetDriver::ShownValue(FieldOf(pCont, "fr_text")->GetDialogElement()));

  // A malformed entry fails the field's filling.
  CATListValCATUnicodeString Bad;
  Bad.Append("fr_text|File");
  unsigned char bModified = FALSE;
  const HRESULT hr = pDialog->FillDialogWithCatiaValue("x", Bad, "File", FieldOf(pCont, "fr_text"), &bModified);
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(hr));
}

// The side of a mapping entry follows the form's class: a form of a part
// class takes the "Part" entries, any other form the "File" entries.
TEST_F(AttrsCatiaFillTest, APartFormTakesThePartSideOfTheMappings) {
  kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
  Xml.Add("<partClasses baseClassName=\"TSTPart\"><partClassName name=\"TSTPart\" canHaveSubParts=\"false\"/>"
          "</partClasses>"
          "<object name=\"TSTPart\" displayName=\"TST part\" icon=\"I_Kdn\"><form name=\"Create\">"
          "<formAttribute name=\"fr_text\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
          "<formAttribute name=\"fr_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
          "</form></object>");
  ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  ASSERT_EQ(S_OK, KDNStoreSession(Mappings({{"Definition", "fr_text||Part,fr_number||File"}})));
  CATIProduct_var spProduct = Product();
  ASSERT_EQ(S_OK, CATIPrdProperties_var(spProduct)->SetDefinition("D-1"));
  KDNSchemaForm* pPartForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("TSTPart", "Create", &pPartForm));
  struct Row {
    const char* form;
    const char* values;  // fr_text|fr_number after the filling; the fixture maps the nomenclature "old"
                         // to fr_text on the file side
  };
  for (const Row& row : {Row{"part", "D-1|"}, Row{"file", "old|D-1"}}) {
    SCOPED_TRACE(row.form);
    RecordingAttrsDialog* pDialog = nullptr;
    if (std::string(row.form) == "part") {
      pDialog = new RecordingAttrsDialog(Window(), &m_Record, CATDlgWndBtnOKApplyCancel);
      ASSERT_EQ(S_OK, pDialog->Build(pPartForm, nullptr));
    } else {
      pDialog = Open();
    }
    KDNFormAttrListCont* pCont = pDialog->GetFormAttrListCont();
    EXPECT_TRUE(pDialog->FillDialogWithCatiaValues(spProduct, pCont));
    EXPECT_EQ(row.values, Narrow(FieldOf(pCont, "fr_text")->GetValue()) + "|" +
                              Narrow(FieldOf(pCont, "fr_number")->GetValue()));
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// User-defined properties fill a field only through both lists: the PDM
// names (whose own settings hold the mappings) and, position by position,
// the CATIA names. Without the CATIA list they are not used; lists of
// different lengths are an error raised to the caller.
TEST_F(AttrsCatiaFillTest, UserDefinedPropertiesNeedBothListsOfOneLength) {
  struct Row {
    const char* name;
    const char* pdm;
    const char* cad;
    const char* error;  // what is raised, empty for none
    const char* value;  // fr_class afterwards
    bool bNoProduct = false;
    const char* udp = nullptr;  // the product's "TST_Number" instead of "N-0"
  };
  const Row rows[] = {
      {"no product", "fr_class", "TST_Number", "AssertionFailedERR_1003", "", true},
      // The properties come as information lists: a value that such a list
      // cannot carry is the error of the list, raised.
      {"a value an information list cannot carry", "fr_class", "TST_Number",
       "KDNMessageUtil.ValueContainsSeparator_1312", "", false, "N}{0"},
      {"both lists", "fr_class", "TST_Number", "", "N-0"},
      {"no CATIA list", "fr_class", "", "", ""},
      {"a property the product lacks", "fr_class", "TST_Other", "", ""},
      {"lists of different lengths", "fr_class,fr_file", "TST_Number", "AssertionFailedERR_1003", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(S_OK, KDNStoreSession(Mappings({{"UDPNames", row.pdm}, {"UDPDisplayNames", row.cad}},
                                             {{"fr_class", "fr_class||File"}, {"fr_file", "fr_file||File"}})));
    CATIProduct_var spProduct = Product();
    if (row.udp)
      ASSERT_EQ(S_OK, KDNPsnTreeUtil::SetUserDefinedPropertyValue("TST_Number", row.udp, &spProduct, nullptr));
    RecordingAttrsDialog* pDialog = Open();
    KDNFormAttrListCont* pCont = pDialog->GetFormAttrListCont();
    std::string Raised;
    CATTry { (void)pDialog->FillDialogWithCatiaValues(row.bNoProduct ? CATIProduct_var() : spProduct, pCont); }
    CATCatch(CATError, pError) {
      Raised = pError->GetMsgId();
      pError->Release();
    }
    CATEndTry;
    CATError::CATCleanLastError();
    EXPECT_EQ(row.error, Raised);
    EXPECT_EQ(row.value, Narrow(FieldOf(pCont, "fr_class")->GetValue()));
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    CATDocumentServices::Remove(*m_pDocument);
    m_pDocument = nullptr;
  }
}

// A field tagged "DoNotUseCatiaValue" never takes a CATIA value; a field
// whose data source allows no other entry takes only the name of one of its
// values; with entries allowed any value is taken.
TEST_F(AttrsCatiaFillTest, GuardedFieldsTakeOnlyWhatTheyMay) {
  kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
  Xml.Add("<object name=\"TSTGuard\" displayName=\"TST guard\" icon=\"I_Kdn\"><form name=\"Create\">"
          "<formAttribute name=\"fr_text\" widgetType=\"SingleLineEditor\" mode=\"update\" "
          "kdnAttrInfo=\"DoNotUseCatiaValue\"/>"
          "<formAttribute name=\"fr_number\" widgetType=\"ComboBox\" mode=\"update\" dataSource=\"Materials\" "
          "entryAllowed=\"false\"/>"
          "<formAttribute name=\"fr_class\" widgetType=\"ComboBox\" mode=\"update\" dataSource=\"Materials\"/>"
          "</form></object>");
  ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  ASSERT_EQ(S_OK, KDNStoreSession(Mappings({{"Definition", "fr_text||File,fr_number||File,fr_class||File"}})));
  KDNSchemaForm* pForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("TSTGuard", "Create", &pForm));
  struct Row {
    const char* definition;
    const char* values;  // fr_text|fr_number|fr_class after the filling
  };
  for (const Row& row : {Row{"A1", "|A1|A1"}, Row{"Steel", "||Steel"}}) {
    SCOPED_TRACE(row.definition);
    CATIProduct_var spProduct = Product();
    ASSERT_EQ(S_OK, CATIPrdProperties_var(spProduct)->SetDefinition(row.definition));
    RecordingAttrsDialog* pDialog = new RecordingAttrsDialog(Window(), &m_Record, CATDlgWndBtnOKApplyCancel);
    ASSERT_EQ(S_OK, pDialog->Build(pForm, nullptr));
    KDNFormAttrListCont* pCont = pDialog->GetFormAttrListCont();
    EXPECT_TRUE(pDialog->FillDialogWithCatiaValues(spProduct, pCont));
    EXPECT_EQ(row.values, Narrow(FieldOf(pCont, "fr_text")->GetValue()) + "|" +
                              Narrow(FieldOf(pCont, "fr_number")->GetValue()) + "|" +
                              Narrow(FieldOf(pCont, "fr_class")->GetValue()));
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    CATDocumentServices::Remove(*m_pDocument);
    m_pDocument = nullptr;
  }
}

}  // namespace attrs_catia_fill_test

namespace attrs_write_failure_test {

using attrs_ok_test::RecordingAttrsDialog;

class AttrsWriteFailureTest : public attrs_ok_test::AttrsDialogTest {
 protected:
  void TearDown() override {
    KDNGlobVarsUtil::SetPromptInternalErrors(FALSE);
    attrs_ok_test::AttrsDialogTest::TearDown();
  }
};

// A copy into CATIA that fails after the action accepted the values is told
// to the user through the caught-error display; the dialog closes as usual.
TEST_F(AttrsWriteFailureTest, FailedCatiaWriteIsShown) {
  ASSERT_EQ(S_OK, KDNStoreSession(Mappings({{"UDPNames", "fr_number,fr_text"}, {"UDPDisplayNames", "TST_Number"}})));
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  const CATIProduct_var spProduct = Product();
  RecordingAttrsDialog* pDialog = Open();
  pDialog->SetProduct(spProduct);
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK"));
  RunLoop();
  EXPECT_EQ(1u, m_Record.Calls.size());
  EXPECT_FALSE(IsOpen("TSTAttrsDialog"));
  const auto Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Boxes.size());
  EXPECT_NE(std::string::npos, kdn_test::Narrow(Boxes[0].text).find("Internal error: the program met a state it does not expect. The trace names it."))
      << kdn_test::Narrow(Boxes[0].text);
}

}  // namespace attrs_write_failure_test

namespace attrs_build_test {

using attrs_ok_test::ActionRecord;
using attrs_ok_test::RecordingAttrsDialog;
using kdn_test::Narrow;

class AttrsBuildTest : public kdn_formframe_test::FormFrameTest {
 protected:
  void TearDown() override {
    if (m_pDialog2) m_pDialog2->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    kdn_formframe_test::FormFrameTest::TearDown();
  }
  ActionRecord m_Record;
  RecordingAttrsDialog* m_pDialog2 = nullptr;
};

// A form without elements: one information message, and an empty dialog
// that still works.
TEST_F(AttrsBuildTest, EmptyFormIsToldAndBuilt) {
  m_pDialog2 = new RecordingAttrsDialog(Window(), &m_Record);
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
  EXPECT_EQ(S_OK, m_pDialog2->Build("FrameEmpty"));
  EXPECT_EQ(1u, CATDlgNotifyDriver::TakeShownBoxes().size());
  ASSERT_NE(nullptr, m_pDialog2->GetFormAttrListCont());
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, m_pDialog2->ToXml(&usXml));
  EXPECT_EQ(0u, Narrow(usXml).find("<d ")) << Narrow(usXml);
}

// Built from two forms: the part form's group lies above the object form's;
// the dialog XML holds the object form's element, then the part form's.
TEST_F(AttrsBuildTest, TwoFormsPartFormFirst) {
  m_pDialog2 = new RecordingAttrsDialog(Window(), &m_Record);
  EXPECT_EQ(S_OK, m_pDialog2->Build(Form("FrameOther"), nullptr));
  RecordingAttrsDialog* pDialog = new RecordingAttrsDialog(m_pDialog2, &m_Record);
  ASSERT_EQ(S_OK, pDialog->Build(Form("FrameRequired"), Form("FrameOther")));
  ASSERT_NE(nullptr, pDialog->GetFormAttrListContPart());
  EXPECT_LT(pDialog->GetFormAttrListContPart()->GetGridConstraints().row,
            pDialog->GetFormAttrListCont()->GetGridConstraints().row);
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, pDialog->ToXml(&usXml));
  const std::string Xml = Narrow(usXml);
  const size_t iPart = Xml.find("<d ", 1);
  ASSERT_NE(std::string::npos, iPart) << Xml;
  EXPECT_NE(std::string::npos, Xml.substr(0, iPart).find("name=\"fr_number\"")) << Xml;
  EXPECT_NE(std::string::npos, Xml.find("name=\"fr_extra\"", iPart)) << Xml;
  EXPECT_EQ(std::string::npos, Xml.substr(0, iPart).find("name=\"fr_extra\"")) << Xml;
  EXPECT_EQ(E_FAIL, pDialog->SetStringAttributeValue("fr_extra", "only in the part form"));

  // A schema form that does not exist: the error is shown and Build fails.
  RecordingAttrsDialog* pMissing = new RecordingAttrsDialog(m_pDialog2, &m_Record);
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
  EXPECT_EQ(E_FAIL, pMissing->Build("NoSuchForm"));
  EXPECT_EQ(nullptr, pMissing->GetFormAttrListCont());
  CATDlgNotifyDriver::TakeShownBoxes();
  // Without its object form the dialog has no dialog XML: the caller's text
  // stays.
  CATUnicodeString usKept = "kept";
  EXPECT_EQ(kdn_test::kAssertionFailed + "m_pFormAttrListCont != NULL", kdn_test::Outcome(pMissing->ToXml(&usKept)));
  EXPECT_EQ("kept", Narrow(usKept));
}


// Built from class names: the object class's form and the part class's form
// of the same name; an override form stands for the part form even without
// a part class; a form from the server stands for the object form, though
// the schema's form is still looked up; the object's and the part's nodes,
// when given, fill their forms. Copying from another dialog takes
// both forms, or only the object form when the part comes from its node.
TEST_F(AttrsBuildTest, BuiltFromClassNamesAndCopiedFromAnotherDialog) {
  kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
  Xml.Add("<object name=\"TSTBuildDoc\" displayName=\"TST build document\" icon=\"I_Kdn\"><form name=\"Create\">"
          "<formAttribute name=\"fr_text\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
          "</form></object>"
          "<object name=\"TSTBuildPart\" displayName=\"TST build part\" icon=\"I_Kdn\"><form name=\"Create\">"
          "<formAttribute name=\"fr_tags\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
          "</form></object>");
  ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  m_pDialog2 = new RecordingAttrsDialog(Window(), &m_Record);
  ASSERT_EQ(S_OK, m_pDialog2->Build(Form("FrameEmpty"), nullptr));
  CATDlgNotifyDriver::TakeShownBoxes();
  // The names of the fields of a form, "-" for none.
  auto Names = [](KDNFormAttrListCont* pCont) {
    if (!pCont) return std::string("-");
    std::string Text;
    const CATListPtrKDNDialogElementContainer List = Fields(pCont);
    for (int i = 1; i <= List.Size(); ++i) Text += (Text.empty() ? "" : ",") + Narrow(List[i]->GetName());
    return Text;
  };
  const struct {
    const char* part_class;
    const char* server_form;
    const char* override_form;
    const char* forms;  // object form fields | part form fields
    // The object's and the part's node values the build fills in (none: no
    // node given): "fr_text" of the object form, "fr_tags" of the part form.
    const char* object_text;
    const char* part_tags;
  } Rows[] = {{"TSTBuildPart", nullptr, nullptr, "fr_text|fr_tags", nullptr, nullptr},
              {"", nullptr, "FrameRequired", "fr_text|fr_number,fr_text", nullptr, nullptr},
              {"TSTBuildPart", nullptr, "FrameRequired", "fr_text|fr_number,fr_text", nullptr, nullptr},
              {"", "FrameRequired", nullptr, "fr_number,fr_text|-", nullptr, nullptr},
              {"TSTBuildPart", nullptr, nullptr, "fr_text|fr_tags", "Steel", "T-7"}};
  std::vector<RecordingAttrsDialog*> Built;
  for (const auto& Row : Rows) {
    SCOPED_TRACE(std::string(Row.part_class) + "/" + (Row.server_form ? Row.server_form : "") + "/" +
                 (Row.override_form ? Row.override_form : "") + "/" + (Row.object_text ? "nodes" : ""));
    KDNINodeAttributes_var spObjectNode, spPartNode;
    if (Row.object_text) {
      spObjectNode = KDNINodeAttributes_var(kdn_ui_test::ModelObjNode("D-1", "TSTBuildDoc"));
      ASSERT_EQ(S_OK, spObjectNode->SetStringAttributeValue("fr_text", Row.object_text));
    }
    if (Row.part_tags) {
      spPartNode = KDNINodeAttributes_var(kdn_ui_test::ModelObjNode("P-1", "TSTBuildPart"));
      ASSERT_EQ(S_OK, spPartNode->SetStringAttributeValue("fr_tags", Row.part_tags));
    }
    RecordingAttrsDialog* pDialog = new RecordingAttrsDialog(m_pDialog2, &m_Record);
    ASSERT_EQ(S_OK, pDialog->Build("TSTBuildDoc", Row.part_class, "Create",
                                   Row.server_form ? Form(Row.server_form) : nullptr, spObjectNode, FALSE,
                                   Row.override_form ? Form(Row.override_form) : nullptr, spPartNode));
    EXPECT_EQ(Row.forms, Names(pDialog->GetFormAttrListCont()) + "|" + Names(pDialog->GetFormAttrListContPart()));
    if (Row.object_text)
      EXPECT_EQ(Row.object_text,
                CATDlgWidgetDriver::ShownValue(FieldOf(pDialog->GetFormAttrListCont(), "fr_text")->GetDialogElement()));
    if (Row.part_tags)
      EXPECT_EQ(Row.part_tags, CATDlgWidgetDriver::ShownValue(
                                   FieldOf(pDialog->GetFormAttrListContPart(), "fr_tags")->GetDialogElement()));
    Built.push_back(pDialog);
  }
  // The schema's form is looked up even when the server sent one.
  RecordingAttrsDialog* pUnknown = new RecordingAttrsDialog(m_pDialog2, &m_Record);
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
  EXPECT_EQ(E_FAIL, pUnknown->Build("TSTNoSuchClass", "", "Create", Form("FrameRequired"), NULL_var, FALSE, nullptr,
                                    NULL_var));
  EXPECT_EQ(1u, CATDlgNotifyDriver::TakeShownBoxes().size());
  EXPECT_EQ(nullptr, pUnknown->GetFormAttrListCont());

  // Copies between two dialogs of the first kind.
  RecordingAttrsDialog* pSource = Built[0];
  ASSERT_EQ(S_OK, pSource->SetStringAttributeValue("fr_text", "copied text"));
  CATListValCATUnicodeString PartNames, PartValues;
  PartNames.Append("fr_tags");
  PartValues.Append("copied tags");
  ASSERT_EQ(S_OK, pSource->GetFormAttrListContPart()->SetDialogAttributeValues(PartNames, PartValues, ""));
  for (const bool bPartNode : {true, false}) {
    SCOPED_TRACE(bPartNode ? "part node" : "no part node");
    RecordingAttrsDialog* pTarget = new RecordingAttrsDialog(m_pDialog2, &m_Record);
    ASSERT_EQ(S_OK, pTarget->Build("TSTBuildDoc", "TSTBuildPart", "Create", nullptr, NULL_var, FALSE, nullptr,
                                   NULL_var));
    KDNIPdmNode_var spPartNode;
    if (bPartNode) spPartNode = KDNIPdmNode_var(kdn_ui_test::ModelObjNode("P-1", "TSTBuildPart"));
    EXPECT_EQ(S_OK, pTarget->CopyFormAttrListContainers(pSource, NULL_var, spPartNode));
    EXPECT_EQ("copied text", Narrow(FieldOf(pTarget->GetFormAttrListCont(), "fr_text")->GetValue()));
    EXPECT_EQ(bPartNode ? "" : "copied tags",
              Narrow(FieldOf(pTarget->GetFormAttrListContPart(), "fr_tags")->GetValue()));
  }
}

}  // namespace attrs_build_test

namespace attrs_indices_test {

using attrs_ok_test::ActionRecord;
using attrs_ok_test::RecordingAttrsDialog;

class AttrsIndicesTest : public kdn_formframe_test::FormFrameTest {};

// The synchronisation node a dialog stands for: a product, a drawing or
// neither.
class IndicesNodeForSync : public KDNCatiaNodeForSync {
 public:
  IndicesNodeForSync() : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", KDNIPdmUpdCtx_var(), FALSE) {}
  void Set(const CATIProduct_var& spProduct, const CATIEditor_var& spDrawing) {
    m_spIProduct = spProduct;
    m_spIEditorOnDrw = spDrawing;
  }
};

class SyncNodeAttrsDialog : public RecordingAttrsDialog {
 public:
  SyncNodeAttrsDialog(CATDialog* iParent, ActionRecord* pRecord, KDNCatiaNodeForSync* pNode)
      : RecordingAttrsDialog(iParent, pRecord), m_pNode(pNode) {}
  KDNCatiaNodeForSync* GetDialogCatiaNodeForSync() const override { return m_pNode; }

 private:
  KDNCatiaNodeForSync* m_pNode;
};

// The corresponding-part combo's layout without part classes to offer: the
// BOM part structure drops the no-part entry, except for a drawing or a
// product the registry knows as an auxiliary file (their combo box offers
// it); a form whose corresponding-part field is an editor has no
// corresponding-part combo box.
TEST_F(AttrsIndicesTest, CorrespondingPartLayout) {
  CATDocument* pDrawing = nullptr;
  CATDocument* pAux = nullptr;
  CATDocument* pPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATDrawing", pDrawing));
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pAux));
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pPart));
  CATIProduct_var spAux, spPart;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pAux, &spAux));
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pPart, &spPart));
  spAux->SetPartNumber("AUX-1");
  spPart->SetPartNumber("PART-1");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spAux, TRUE, CATUnicodeString(), FALSE));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spPart, FALSE, CATUnicodeString(), FALSE));
  const struct {
    const char* bom;
    const char* node;     // what the dialog stands for
    const char* indices;  // custom, no part, first create, query, after query, first listed
  } rows[] = {{"true", "none", "-1 -1 0 0 1 2"},   {"false", "none", "-1 0 1 1 2 3"},
              {"true", "drawing", "-1 0 1 1 2 3"}, {"true", "aux file", "-1 0 1 1 2 3"},
              {"true", "part", "-1 -1 0 0 1 2"},   {"false", "drawing", "-1 0 1 1 2 3"}};
  ActionRecord Record;
  IndicesNodeForSync Node;
  SyncNodeAttrsDialog* pDialog = new SyncNodeAttrsDialog(Window(), &Record, nullptr);
  ASSERT_EQ(S_OK, pDialog->Build("FrameForm"));
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.bom) + " " + row.node);
    const std::string Kind = row.node;
    Node.Set(Kind == "aux file" ? spAux : Kind == "part" ? spPart : CATIProduct_var(),
             Kind == "drawing" ? CATIEditor_var(pDrawing) : CATIEditor_var());
    SyncNodeAttrsDialog* pNodeDialog = Kind == "none" ? nullptr : new SyncNodeAttrsDialog(Window(), &Record, &Node);
    if (pNodeDialog) ASSERT_EQ(S_OK, pNodeDialog->Build("FrameForm"));
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", row.bom}}));
    int i[6] = {9, 9, 9, 9, 9, 9};
    ASSERT_EQ(S_OK, (pNodeDialog ? pNodeDialog : pDialog)
                        ->GetRelevantIndicesForSelectCorrespondingPart(&i[0], &i[1], &i[2], &i[3], &i[4], &i[5]));
    std::string Text;
    for (int v : i) Text += (Text.empty() ? "" : " ") + std::to_string(v);
    EXPECT_EQ(row.indices, Text);
    KDNClearTestSession();
    if (pNodeDialog) pNodeDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  EXPECT_EQ(S_OK, g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(spAux));
  EXPECT_EQ(S_OK, g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(spPart));
  for (CATDocument* pDocument : {pDrawing, pAux, pPart}) CATDocumentServices::Remove(*pDocument);
  CATDlgCombo* pCombo = nullptr;
  EXPECT_EQ(E_FAIL, pDialog->GetCorrespondingPartComboBoxPtr(&pCombo));
  EXPECT_EQ(nullptr, pCombo);
  pDialog->SetCorrespondingPartSelectedIndex("test", 3);
  EXPECT_EQ(3, pDialog->GetCorrespondingPartSelectedIndex("test"));
  pDialog->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

// A dialog without a file class counts every part class the schema offers
// for creation (a class without the "Create" action is not counted): the
// query and the entries after it come after those create entries.
TEST_F(AttrsIndicesTest, WithoutAFileClassEveryPartClassForCreationIsCounted) {
  kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
  Xml.Add("<partClasses baseClassName=\"TSTPart\">"
          "<partClassName name=\"TSTPart\" canHaveSubParts=\"false\"/>"
          "<partClassName name=\"TSTAssembly\" canHaveSubParts=\"true\"/>"
          "<partClassName name=\"TSTStock\" canHaveSubParts=\"false\"/></partClasses>"
          "<object name=\"TSTPart\" displayName=\"TST part\" icon=\"I_Kdn\"><action name=\"Create\"/></object>"
          "<object name=\"TSTAssembly\" displayName=\"TST assembly\" icon=\"I_Kdn\">"
          "<action name=\"Create\"/></object>"
          "<object name=\"TSTStock\" displayName=\"TST stock\" icon=\"I_Kdn\"><action name=\"Query\"/></object>");
  ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  ActionRecord Record;
  SyncNodeAttrsDialog* pDialog = new SyncNodeAttrsDialog(Window(), &Record, nullptr);
  ASSERT_EQ(S_OK, pDialog->Build("FrameForm"));
  for (const char* pcBom : {"false", "true"}) {
    SCOPED_TRACE(pcBom);
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", pcBom}}));
    int i[6] = {9, 9, 9, 9, 9, 9};
    ASSERT_EQ(S_OK, pDialog->GetRelevantIndicesForSelectCorrespondingPart(&i[0], &i[1], &i[2], &i[3], &i[4], &i[5]));
    std::string Text;
    for (int v : i) Text += (Text.empty() ? "" : " ") + std::to_string(v);
    EXPECT_EQ(std::string(pcBom) == "true" ? "-1 -1 0 2 3 4" : "-1 0 1 3 4 5", Text);
    KDNClearTestSession();
  }
  pDialog->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

}  // namespace attrs_indices_test

namespace attrs_combos_test {

using attrs_ok_test::ActionRecord;
using attrs_ok_test::RecordingAttrsDialog;
using kdn_test::Narrow;

// The form-frame schema with two forms for a drawing's main geometry file.
class AttrsCombosTest : public kdn_formframe_test::FormFrameTest {
 protected:
  void SetUp() override {
    kdn_formframe_test::FormFrameTest::SetUp();
    m_Schema.Uninstall();
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Replace("<formAttribute name=\"login_name\"/>",
                kdn_test::ReadFile(kdn_formframe_test::FixtureDir() + "/login-form.xml"));
    Xml.Add(kdn_test::ReadFile(kdn_formframe_test::FixtureDir() + "/forms-schema.xml"));
    Xml.Add(kdn_test::ReadFile(kdn_formframe_test::FixtureDir() + "/formframe-schema.xml"));
    Xml.Add("<attribute name=\"at_main\" kdnAttrInfo=\"MainDrwGeometryFile\"/>\n"
            "<attribute name=\"at_orig\" kdnAttrInfo=\"Orig3DGeoPartNumber\"/>\n"
            "<form name=\"AttrsDrawingLink\">\n"
            "  <formAttribute name=\"at_main\" widgetType=\"ComboBox\" mode=\"update\" dataSource=\"Materials\"/>\n"
            "  <formAttribute name=\"at_orig\" widgetType=\"ComboBox\" mode=\"update\" dataSource=\"Materials\"/>\n"
            "</form>\n"
            "<form name=\"AttrsDrawingLinkMainOnly\">\n"
            "  <formAttribute name=\"at_main\" widgetType=\"ComboBox\" mode=\"update\" dataSource=\"Materials\"/>\n"
            "</form>\n"
            "<form name=\"AttrsDrawingLinkEditor\">\n"
            "  <formAttribute name=\"at_main\" widgetType=\"SingleLineEditor\" mode=\"update\"/>\n"
            "</form>\n"
            "<form name=\"AttrsCorrespondingPart\">\n"
            "  <formAttribute name=\"KdnCorrespondingPart\" widgetType=\"ComboBox\" mode=\"update\" "
            "kdnAttrInfo=\"CorrespondingPart\" dataSource=\"Materials\"/>\n"
            "</form>\n"
            "<form name=\"AttrsCorrespondingPartEditor\">\n"
            "  <formAttribute name=\"KdnCorrespondingPart\" widgetType=\"SingleLineEditor\" mode=\"update\" "
            "kdnAttrInfo=\"CorrespondingPart\"/>\n"
            "</form>\n"
            "<form name=\"AttrsCorrespondingPartInline\">\n"
            "  <formAttribute name=\"KdnCorrespondingPart\" widgetType=\"ComboBox\" mode=\"update\" "
            "kdnAttrInfo=\"CorrespondingPart\">\n"
            "    <dataSource name=\"InlineParts\" type=\"ValueList\"><value name=\"B2\"/></dataSource>\n"
            "  </formAttribute>\n"
            "</form>\n"
            "<form name=\"AttrsCorrespondingPartOtherName\">\n"
            "  <formAttribute name=\"fr_text\" widgetType=\"ComboBox\" mode=\"update\" "
            "kdnAttrInfo=\"CorrespondingPart\" dataSource=\"Materials\"/>\n"
            "</form>\n"
            "<attribute name=\"at_2d\"/>\n"
            "<form name=\"Attrs2DProductBox\">\n"
            "  <formAttribute name=\"at_2d\" widgetType=\"SingleCheckBox\" mode=\"update\" "
            "kdnAttrInfo=\"2DProduct\" dataSource=\"YesNo\"/>\n"
            "</form>\n"
            "<form name=\"Attrs2DProductCombo\">\n"
            "  <formAttribute name=\"at_2d\" widgetType=\"ComboBox\" mode=\"update\" "
            "kdnAttrInfo=\"2DProduct\" dataSource=\"Materials\"/>\n"
            "</form>");
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    m_Xml = Xml;
  }
  RecordingAttrsDialog* Built(const char* pcForm) {
    RecordingAttrsDialog* pDialog = new RecordingAttrsDialog(Window(), &m_Record);
    EXPECT_EQ(S_OK, pDialog->Build(pcForm));
    pDialog->SetVisibility(CATDlgShow);
    return pDialog;
  }
  static void Lines(CATDlgCombo* pCombo, std::initializer_list<const char*> iLines) {
    pCombo->ClearLine();
    for (const char* pcLine : iLines) pCombo->SetLine(pcLine);
    pCombo->SetSelect(-1, 0);
  }
  ActionRecord m_Record;
  kdn_current_schema_test::SchemaXml m_Xml;  // the schema of SetUp
};

// Filling a form from a PDM node hands the form's corresponding-part data
// source to the dialog's update context; without a context the filling
// succeeds all the same.
TEST_F(AttrsCombosTest, FillingHandsTheCorrespondingPartSourceToTheContext) {
  KDNIPdmUpdCtx_var spCtx;
  ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("AttrsCombosTest", &spCtx));
  const KDNINodeAttributes_var spNode(kdn_ui_test::ModelObjNode("K5"));
  ASSERT_TRUE(!!spNode);
  for (bool bWithContext : {true, false}) {
    SCOPED_TRACE(bWithContext ? "with a context" : "without a context");
    RecordingAttrsDialog* pDialog = Built("AttrsCorrespondingPartInline");
    if (bWithContext) pDialog->SetPdmUpdateContext(spCtx);
    EXPECT_EQ(S_OK, pDialog->FillDialogWithPdmNodeValues(spNode, pDialog->GetFormAttrListCont(), FALSE, ""));
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  KDNSchemaDataSource* pDataSource = spCtx->GetCorrespondingPartDataSourcePtr();
  ASSERT_NE(nullptr, pDataSource);
  EXPECT_EQ("InlineParts", Narrow(pDataSource->GetName()));
}

// The one real file is chosen; with more choices nothing is; the selection
// callback is bound only when the form has the source part-number combo.
TEST_F(AttrsCombosTest, MainGeometryChoice) {
  const struct {
    const char* form;
    std::initializer_list<const char*> lines;
    int selected;
    int callbacks;
  } rows[] = {
      {"AttrsDrawingLink", {"", "geo.CATPart"}, 1, 1},
      {"AttrsDrawingLink", {"", "a.CATPart", "b.CATPart"}, -1, 0},
      {"AttrsDrawingLink", {"a.CATPart", "b.CATPart"}, -1, 0},
      {"AttrsDrawingLinkMainOnly", {"", "geo.CATPart"}, 1, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.form) + " " + std::to_string(row.lines.size()));
    m_Record = ActionRecord();
    RecordingAttrsDialog* pDialog = Built(row.form);
    CATDlgCombo* pCombo = nullptr;
    ASSERT_EQ(S_OK, pDialog->GetMainDrwGeometryFileComboBoxPtr(pDialog->GetFormAttrListCont(), &pCombo));
    Lines(pCombo, row.lines);
    EXPECT_EQ(S_OK, pDialog->InitMainDrawingLinkWidget(pDialog->GetFormAttrListCont()));
    EXPECT_EQ(row.selected, pCombo->GetSelect());
    EXPECT_EQ(row.callbacks, m_Record.Orig3DCallbacks);
    EXPECT_EQ(S_OK, pDialog->SetMainDrawingLinkInformation(pDialog->GetFormAttrListCont()));
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  // A tagged field that is an editor counts as absent.
  RecordingAttrsDialog* pDialog = Built("AttrsDrawingLinkEditor");
  CATDlgCombo* pCombo = nullptr;
  EXPECT_EQ(E_FAIL, pDialog->GetSpecialComboBoxPtr(pDialog->GetFormAttrListCont(), "MainDrwGeometryFile", &pCombo));
  EXPECT_EQ(S_OK, pDialog->InitMainDrawingLinkWidget(pDialog->GetFormAttrListCont()));
  EXPECT_EQ(S_OK, pDialog->SetMainDrawingLinkInformation(pDialog->GetFormAttrListCont()));
  pDialog->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

// Only a combo box named as the corresponding-part widget is taken for the
// tagged field; an editor or a combo of another name is none.
TEST_F(AttrsCombosTest, CorrespondingPartComboBoxLookup) {
  const struct {
    const char* form;
    HRESULT hr;
  } rows[] = {{"AttrsCorrespondingPart", S_OK},
              {"AttrsCorrespondingPartEditor", E_FAIL},
              {"AttrsCorrespondingPartOtherName", E_FAIL}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.form);
    RecordingAttrsDialog* pDialog = Built(row.form);
    KDNDialogElementContainer* pField = nullptr;
    EXPECT_EQ(S_OK, pDialog->GetCorrespondingPartDlgElemCntPtr(&pField));
    CATDlgCombo* pCombo = nullptr;
    EXPECT_EQ(row.hr, pDialog->GetCorrespondingPartComboBoxPtr(&pCombo));
    EXPECT_EQ(row.hr == S_OK, pCombo != nullptr);
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// The 2D-product check box is found only while the session uses 2D
// CATProducts and names their attribute, and only as a check box: a tagged
// combo box or a form without the tagged field gives none.
TEST_F(AttrsCombosTest, TwoDProductCheckBoxLookup) {
  const struct {
    const char* form;
    const char* use2D;
    const char* attribute;  // null: the session names none
    HRESULT hr;
  } rows[] = {{"Attrs2DProductBox", "true", "Kdn2DCatProduct", S_OK},
              {"Attrs2DProductBox", "false", "Kdn2DCatProduct", E_FAIL},
              {"Attrs2DProductBox", "true", nullptr, E_FAIL},
              {"Attrs2DProductCombo", "true", "Kdn2DCatProduct", E_FAIL},
              {"AttrsCorrespondingPart", "true", "Kdn2DCatProduct", E_FAIL}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.form) + " " + row.use2D + " " + (row.attribute ? row.attribute : "-"));
    std::vector<std::pair<std::string, std::string>> Settings = {{"UseBomPartStructure", "true"},
                                                                 {"Use2DCatProduct", row.use2D}};
    if (row.attribute) Settings.emplace_back("2DCatPrdAttribute", row.attribute);
    ASSERT_EQ(S_OK, KDNStoreSession(Settings));
    RecordingAttrsDialog* pDialog = Built(row.form);
    CATDlgCheckButton* pBox = nullptr;
    EXPECT_EQ(row.hr, pDialog->Get2DProductCheckButtonPtr(&pBox));
    EXPECT_EQ(row.hr == S_OK, pBox != nullptr);
    if (pBox) EXPECT_EQ(pBox, CATDlgWidgetDriver::FindWidget(pDialog, "at_2d"));
    KDNClearTestSession();
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// A corresponding part chosen for a dialog that has no part form (a preset
// of the server or the schema selected it) cannot be created: OK names the
// chosen entry to the user, keeps the dialog and does nothing; with no part
// chosen OK goes on.
TEST_F(AttrsCombosTest, OkRefusesACorrespondingPartWithoutPartForm) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "false"}}));
  const struct {
    int selected;
    bool serverMethod;  // the server drives the dialog
    size_t calls;
    const char* box;  // "" for none
  } rows[] = {{0, false, 1u, ""},
              {1, false, 0u, "No part dialog is defined for \"new Part\"."},
              {1, true, 1u, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.selected) + (row.serverMethod ? " server-driven" : ""));
    if (row.serverMethod) {
      m_Schema.Uninstall();
      kdn_current_schema_test::SchemaXml Xml = m_Xml;
      Xml.SetAttribute("dynDlgServerMethod", "TST_DynDialog");
      ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    }
    m_Record = ActionRecord();
    RecordingAttrsDialog* pDialog = Built("AttrsCorrespondingPart");
    CATDlgCombo* pCombo = nullptr;
    ASSERT_EQ(S_OK, pDialog->GetCorrespondingPartComboBoxPtr(&pCombo));
    Lines(pCombo, {"(no part)", "new Part"});
    pDialog->SetCorrespondingPartSelectedIndex("test", row.selected);
    pCombo->SetSelect(row.selected, 0);
    CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
    EXPECT_EQ(row.calls, m_Record.Calls.size());
    const auto Boxes = CATDlgNotifyDriver::TakeShownBoxes();
    if (row.box[0]) {
      ASSERT_EQ(1u, Boxes.size());
      EXPECT_EQ(row.box, Narrow(Boxes[0].text));
      EXPECT_FALSE(pDialog->IsBeingDestroyed()) << "the dialog stays for another choice";
      pDialog->RequestDelayedDestruction();
    } else {
      EXPECT_TRUE(Boxes.empty());
      CATDlgNotifyDriver::Reset();
    }
    CATApplication::MainApplication()->RunUntilIdle();
  }
  KDNClearTestSession();
}

}  // namespace attrs_combos_test
