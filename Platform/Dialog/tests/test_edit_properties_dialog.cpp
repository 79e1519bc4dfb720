// The properties dialog of a selection: editors made by name through the
// factories the editor manager's extensions offer, one page per editor that
// handles a selected element, and what OK, Apply, Cancel and the close box
// tell the editors and the objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATEditPropertiesDialog.h"
#include "CATEditor.h"
#include "CATEditorFactory.h"
#include "CATEditorManager.h"
#include "CATIGenericFactory.h"
#include "CATIRootProperties.h"

namespace edit_properties_test {

std::vector<std::string> g_Log;

std::string TakeLog() {
  std::string Text;
  for (const std::string& Line : g_Log) Text += (Text.empty() ? "" : ", ") + Line;
  g_Log.clear();
  return Text;
}

// A selected object naming its editors.
class TSTPropsObject : public CATIRootProperties {
  CATDeclareClass;

 public:
  TSTPropsObject() = default;
  TSTPropsObject(std::string iName, CATListValCATString iEditors) : m_Name(std::move(iName)), m_Editors(iEditors) {}
  CATListValCATString GetListOfEditors() override { return m_Editors; }
  void EditorsClosed() override { g_Log.push_back("closed " + m_Name); }

 private:
  std::string m_Name;
  CATListValCATString m_Editors;
};

// An editor that takes the elements of its name's first letter ("T" takes
// every element, "N" none) and logs what it is told.
class TSTPageEditor : public CATEditor {
  CATDeclareClass;

 public:
  TSTPageEditor() = default;
  explicit TSTPageEditor(bool bTakes) : m_bTakes(bTakes) {}
  void ExtractFromSelection(CATListValCATBaseUnknown_var& oExtract,
                            const CATListValCATBaseUnknown_var* ipSelection) override {
    oExtract.RemoveAll();
    if (m_bTakes && ipSelection) oExtract = *ipSelection;
    g_Log.push_back("extract " + std::to_string(oExtract.Size()));
  }
  void BuildEditor(CATDialog* iPage) override { g_Log.push_back(std::string("build ") + iPage->GetName().CastToCharPtr()); }
  void SetPropertyValue(CATListValCATBaseUnknown_var& iObjects, CATEditPropertiesMode iMode) override {
    g_Log.push_back("set " + std::to_string(iObjects.Size()) + (iMode == ModeReadWrite ? " rw" : " ro"));
  }
  void CommitModification(CATListValCATBaseUnknown_var&) override { g_Log.push_back("commit"); }
  void CancelModification(CATListValCATBaseUnknown_var&) override { g_Log.push_back("cancel"); }
  void CloseWindowFromEditor() override { g_Log.push_back("close window"); }
  CATUnicodeString GetEditorTitle() override { return "Page"; }

 private:
  bool m_bTakes = true;
};

extern const IID IID_TSTITakeEditorFactory;
extern const IID IID_TSTINoneEditorFactory;
const IID IID_TSTITakeEditorFactory = {0x1d6a0b3e, 0x52f1, 0x4c0b, {0x9a, 0x11, 0x20, 0x31, 0x42, 0x53, 0x64, 0x01}};
const IID IID_TSTINoneEditorFactory = {0x1d6a0b3e, 0x52f1, 0x4c0b, {0x9a, 0x11, 0x20, 0x31, 0x42, 0x53, 0x64, 0x02}};

class TSTITakeEditorFactory : public CATIGenericFactory {
  CATDeclareInterface;
};
class TSTINoneEditorFactory : public CATIGenericFactory {
  CATDeclareInterface;
};

// The factories of "TSTTakeEditor" and "TSTNoneEditor".
class TSTTakeEditorFactory : public CATEditorFactory, public TSTITakeEditorFactory {
  CATDeclareClass;

 public:
  CATBoolean IsFactoryOf(const CATUnicodeString& iName) override { return iName == "TSTTakeEditor"; }
  CATBaseUnknown* CreateObject(const CATUnicodeString&) override { return new TSTPageEditor(true); }
};
class TSTNoneEditorFactory : public CATEditorFactory, public TSTINoneEditorFactory {
  CATDeclareClass;

 public:
  CATBoolean IsFactoryOf(const CATUnicodeString& iName) override { return iName == "TSTNoneEditor"; }
  CATBaseUnknown* CreateObject(const CATUnicodeString&) override { return new TSTPageEditor(false); }
};

CATImplementClass(TSTPropsObject, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIRootProperties, TSTPropsObject);
CATImplementClass(TSTPageEditor, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIEditProperties, TSTPageEditor);
CATImplementInterface(TSTITakeEditorFactory, CATIGenericFactory);
CATImplementInterface(TSTINoneEditorFactory, CATIGenericFactory);
CATImplementClass(TSTTakeEditorFactory, CodeExtension, CATEditorFactory, CATEditorManager);
CATImplementBOA(TSTITakeEditorFactory, TSTTakeEditorFactory);
CATImplementClass(TSTNoneEditorFactory, CodeExtension, CATEditorFactory, CATEditorManager);
CATImplementBOA(TSTINoneEditorFactory, TSTNoneEditorFactory);

CATListValCATString Names(std::initializer_list<const char*> iNames) {
  CATListValCATString List;
  for (const char* pcName : iNames) List.Append(pcName);
  return List;
}

class EditPropertiesDialogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CATApplication::MainApplication()->RunUntilIdle();
    g_Log.clear();
  }
  // Two selected elements whose objects name the take editor (both), the
  // none editor and an editor no factory makes.
  CATEditPropertiesDialog* Open() {
    CATListValCATBaseUnknown_var Selection, Objects;
    for (const auto& Object : {TSTPropsObject("A", Names({"TSTTakeEditor", "TSTNoneEditor"})),
                               TSTPropsObject("B", Names({"TSTUnknownEditor", "TSTTakeEditor"}))}) {
      TSTPropsObject* pObject = new TSTPropsObject(Object);
      Objects.Append(pObject);
      Selection.Append(pObject);
      pObject->Release();
    }
    CATEditPropertiesDialog* pDialog = new CATEditPropertiesDialog(nullptr, Selection, Objects);
    pDialog->SetVisibility(CATDlgShow);
    return pDialog;
  }
};

TEST_F(EditPropertiesDialogTest, EditorsAreMadeByNameThroughTheFactoryInterfaceNamedAfterThem) {
  EXPECT_EQ("TSTITakeEditorFactory", CATEditorManager::FactoryInterfaceName("TSTTakeEditor").ConvertToStdString());
  EXPECT_EQ("", CATEditorManager::FactoryInterfaceName("TST").ConvertToStdString());
  for (const char* pcName : {"TSTTakeEditor", "TSTNoneEditor"}) {
    CATIEditProperties* pEditor = nullptr;
    ASSERT_EQ(S_OK, CATEditorManager::CreateEditor(pcName, &pEditor)) << pcName;
    pEditor->Release();
  }
  for (const char* pcName : {"TSTUnknownEditor", "TSTPropsObject", "", "TSTPageEditor"}) {
    CATIEditProperties* pEditor = nullptr;
    EXPECT_EQ(E_FAIL, CATEditorManager::CreateEditor(pcName, &pEditor)) << pcName;
    EXPECT_EQ(nullptr, pEditor);
  }
}

// One page for the editor that takes elements; Apply commits and shows the
// values again, OK commits and ends the dialog, which tells the editor and
// the objects.
TEST_F(EditPropertiesDialogTest, OnePagePerEditorThatTakesElementsAndTheButtonsTellTheEditors) {
  CATEditPropertiesDialog* pDialog = Open();
  EXPECT_EQ("extract 2, build TSTTakeEditor, set 2 rw, extract 0", TakeLog());
  ASSERT_EQ(1, pDialog->GetPageCount());
  EXPECT_STREQ("TSTTakeEditor", pDialog->GetEditorName(1).CastToCharPtr());
  EXPECT_EQ("Page", pDialog->GetPage(1)->GetTitle().ConvertToStdString());
  EXPECT_EQ(pDialog, pDialog->GetPage(1)->GetFather());

  ASSERT_EQ(S_OK, pDialog->FireNotification("Apply"));
  EXPECT_EQ("commit, set 2 rw", TakeLog());
  ASSERT_EQ(S_OK, pDialog->FireNotification("OK"));
  EXPECT_EQ("commit", TakeLog());
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ("close window, closed A, closed B", TakeLog());
}

TEST_F(EditPropertiesDialogTest, CancelAndTheCloseBoxCancelTheEditors) {
  for (const char* pcButton : {"Cancel", "WindowClose"}) {
    SCOPED_TRACE(pcButton);
    CATEditPropertiesDialog* pDialog = Open();
    TakeLog();
    ASSERT_EQ(S_OK, pDialog->FireNotification(pcButton));
    CATApplication::MainApplication()->RunUntilIdle();
    EXPECT_EQ("cancel, close window, closed A, closed B", TakeLog());
  }
}

}  // namespace edit_properties_test
