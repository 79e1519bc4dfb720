// The product-node list of the duplicate command takes its size from the
// site's "duplicateStructureDialog": origin 0, 0, then the height and the
// width, in the order in which the query dialog sizes its form.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CATDlgRectDimensions.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATSessionServices.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNInteractiveDialogTest.h"
#include "KDNPsnNodeListDialog.h"

namespace {

class PsnNodeListSize : public KDNInteractiveDialogTest {
 protected:
  void TearDown() override {
    RunLoop();
    KDNInteractiveDialogTest::TearDown();
    Delete_Session("test");
  }
  // The rectangle the dialog is given for a product of its own document
  // under the site's dialog settings (none for "").
  CATDlgRectDimensions SizeFor(const char* pcDialogSettings) {
    const kdn_current_schema_test::SchemaXml Plain = m_SchemaXml;
    m_SchemaXml.Add(pcDialogSettings);
    InstallSchema();
    m_SchemaXml = Plain;
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(CATDocumentServices::New("Product", pDocument), S_OK);
    CATIDocRoots_var spRoots(pDocument);
    std::unique_ptr<CATListValCATBaseUnknown_var> pRoots(!!spRoots ? spRoots->GiveDocRoots() : nullptr);
    const CATIProduct_var spRoot = pRoots && pRoots->Size() > 0 ? CATIProduct_var((*pRoots)[1]) : CATIProduct_var();
    EXPECT_TRUE(!!spRoot);
    spRoot->SetPartNumber("ASM");
    KDNPsnNodeListDialog* pDialog = new KDNPsnNodeListDialog(KDNIPdmUpdCtx_var());
    pDialog->Build(KDNIPsnNode_var(spRoot));
    const CATDlgRectDimensions Rect = pDialog->GetRectDimensions();
    pDialog->RequestDelayedDestruction();
    RunLoop();
    return Rect;
  }
};

TEST_F(PsnNodeListSize, HeightThenWidthFromTheSite) {
  struct Case {
    const char* pcDialogSettings;
    int iHeight;
    int iWidth;
  };
  const Case Cases[] = {
      {"", 500, 500},
      {"<duplicateStructureDialog height=\"300\" width=\"700\"/>", 300, 700},
      {"<duplicateStructureDialog height=\"-4\" width=\"640\"/>", 500, 640},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcDialogSettings);
    const CATDlgRectDimensions Rect = SizeFor(c.pcDialogSettings);
    EXPECT_EQ(Rect.x, 0);
    EXPECT_EQ(Rect.y, 0);
    // Given its height before its width, as the query dialog's form.
    EXPECT_EQ(Rect.height, c.iHeight);
    EXPECT_EQ(Rect.width, c.iWidth);
  }
}

}  // namespace
