// The PDM data of any frame window: the window it was given, making it
// current, and a title a macro set, given back to the window at every
// window activation until it is unset.

#include <gtest/gtest.h>

#include <string>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "KDNEPsnFrmWindowOnFrmWindow.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPsnFrmWindow.h"

namespace {

class PsnWindows : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    CATApplicationFrame::CreateFrame();
    m_pWindow = NewWindow("Product1");
    m_pOther = NewWindow("Other");
  }
  void TearDown() override {
    CATApplicationFrame::DeleteFrame();
    CATApplication::MainApplication()->RunUntilIdle();
    KDNGlobVarsTest::TearDown();
  }
  static CATFrmWindow* NewWindow(const char* pcName) {
    CATFrmWindow* pWindow = new CATFrmWindow(pcName);
    CATFrmLayout::GetCurrentLayout()->AddWindow(pWindow);
    pWindow->Release();  // the layout holds it
    return pWindow;
  }
  // Another window becomes current, and this one again.
  void ActivateOthers() {
    CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(m_pOther);
    CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(m_pWindow);
  }

  CATFrmWindow* m_pWindow = nullptr;
  CATFrmWindow* m_pOther = nullptr;
};

TEST_F(PsnWindows, TheWindowIsKeptAndMadeCurrentOnRequest) {
  KDNIPsnFrmWindow_var spData(static_cast<CATBaseUnknown*>(m_pWindow));
  ASSERT_TRUE(!!spData);
  EXPECT_NE(nullptr, dynamic_cast<KDNEPsnFrmWindowOnFrmWindow*>(static_cast<KDNIPsnFrmWindow*>(spData)));
  // Nothing kept yet.
  CATFrmWindow* pKept = m_pOther;
  EXPECT_TRUE(FAILED(spData->GetFrmWindowPtr(&pKept)));
  EXPECT_EQ(nullptr, pKept);
  EXPECT_TRUE(FAILED(spData->SetAsCurrentWindow()));
  EXPECT_TRUE(FAILED(spData->SetFrmWindowPtr(nullptr)));
  CATError::CATCleanLastError();

  ASSERT_EQ(S_OK, spData->SetFrmWindowPtr(m_pWindow));
  EXPECT_TRUE(FAILED(spData->SetFrmWindowPtr(nullptr)));
  CATError::CATCleanLastError();
  ASSERT_EQ(S_OK, spData->GetFrmWindowPtr(&pKept));
  EXPECT_EQ(m_pWindow, pKept);
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(m_pOther);
  ASSERT_EQ(S_OK, spData->SetAsCurrentWindow());
  EXPECT_EQ(m_pWindow, CATFrmLayout::GetCurrentLayout()->GetCurrentWindow());

  // Another window's deletion leaves the window kept.
  m_pOther->DeleteWindow();
  ASSERT_EQ(S_OK, spData->GetFrmWindowPtr(&pKept));
  EXPECT_EQ(m_pWindow, pKept);
}

TEST_F(PsnWindows, AScriptTitleComesBackAtEveryActivationUntilUnset) {
  KDNIPsnFrmWindow_var spData(static_cast<CATBaseUnknown*>(m_pWindow));
  ASSERT_TRUE(!!spData);
  KDNEPsnFrmWindowOnFrmWindow* pData = dynamic_cast<KDNEPsnFrmWindowOnFrmWindow*>(static_cast<KDNIPsnFrmWindow*>(spData));
  ASSERT_NE(nullptr, pData);
  ASSERT_EQ(S_OK, spData->SetFrmWindowPtr(m_pWindow));
  EXPECT_TRUE(FAILED(pData->WindowTitleFromScriptIsSet(nullptr, nullptr)));
  CATError::CATCleanLastError();

  struct Step {
    const char* pcWhat;
    int iAction;  // 0 set the title, 1 unset it, 2 nothing
    const char* pcTitle;
    const char* pcCaptionBefore;  // what the user or CATIA made of the caption
    const char* pcCaptionAfter;   // after other windows were activated
  } Steps[] = {
      {"no script title: nothing changes", 2, "", "Renamed", "Renamed"},
      {"a title set comes back", 0, "Macro title", "Product1 (changed)", "Macro title"},
      {"a caption equal to it stays", 2, "", "Macro title", "Macro title"},
      {"a second title replaces the first", 0, "Second", "Product1", "Second"},
      {"an empty title is one as well", 0, "", "Product1", ""},
      {"unset: the caption stays as it is", 1, "", "Product1 again", "Product1 again"},
  };
  for (const Step& s : Steps) {
    SCOPED_TRACE(s.pcWhat);
    if (s.iAction == 0) ASSERT_EQ(S_OK, spData->SetWindowTitleFromScript(s.pcTitle));
    if (s.iAction == 1) ASSERT_EQ(S_OK, spData->UnsetWindowTitleFromScript());
    m_pWindow->SetBaseName(s.pcCaptionBefore);
    ActivateOthers();
    EXPECT_EQ(s.pcCaptionAfter, m_pWindow->GetBaseName().ConvertToStdString());
    unsigned char bIsSet = 2;
    CATUnicodeString usTitle = "untouched";
    ASSERT_EQ(S_OK, pData->WindowTitleFromScriptIsSet(&bIsSet, &usTitle));
    const bool bSet = s.iAction == 0 || (s.iAction == 2 && std::string(s.pcWhat).find("no script") == std::string::npos);
    EXPECT_EQ(bSet ? 1 : 0, bIsSet);
    if (!bSet) EXPECT_EQ("untouched", usTitle.ConvertToStdString());
  }
}

TEST_F(PsnWindows, AnEndedExtensionHearsNoMoreActivations) {
  {
    CATFrmWindow* pShort = NewWindow("Short");
    KDNIPsnFrmWindow_var spData(static_cast<CATBaseUnknown*>(pShort));
    ASSERT_TRUE(!!spData);
    ASSERT_EQ(S_OK, spData->SetFrmWindowPtr(pShort));
    ASSERT_EQ(S_OK, spData->SetWindowTitleFromScript("Kept"));
    spData = NULL_var;
    // The window and its data end with its deletion.
    pShort->DeleteWindow();
  }
  // Activations after its end reach nobody that is gone.
  ActivateOthers();
  EXPECT_EQ("Product1", m_pWindow->GetBaseName().ConvertToStdString());
}

}  // namespace
