// The drawing of drawing documents, their drafting services and the
// knowledge services of their root container.

#include <gtest/gtest.h>

#include "CATCkeGlobalFunctions.h"
#include "CATDftDrawingModel.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATICkeParmFactory.h"
#include "CATIDftDocumentServices.h"
#include "CATIParmPublisher.h"
#include "CATSession.h"

namespace dft_test {

class DrawingServices : public ::testing::Test {
 protected:
  void TearDown() override { Delete_Session("test"); }
  CATDocument* NewDocument(const char* iType) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(CATDocumentServices::New(iType, pDocument), S_OK);
    return pDocument;
  }
};

TEST_F(DrawingServices, OnlyDrawingDocumentsGiveADrawingWhoseParametersTheRootContainerShares) {
  CATDocument* pDrawing = NewDocument("Drawing");
  CATDocument* pPart = NewDocument("Part");
  for (CATDocument* pDocument : {pDrawing, pPart}) {
    CATIDftDocumentServices* pServices = nullptr;
    ASSERT_EQ(S_OK, pDocument->QueryInterface(IID_CATIDftDocumentServices, reinterpret_cast<void**>(&pServices)));
    CATIDrawing* pIDrawing = nullptr;
    const HRESULT hr = pServices->GetDrawing(IID_CATIDrawing, reinterpret_cast<void**>(&pIDrawing));
    pServices->Release();
    if (pDocument == pDrawing) {
      ASSERT_EQ(S_OK, hr);
      EXPECT_EQ(1, pIDrawing->GetSheetCount());
      pIDrawing->Release();
    } else {
      EXPECT_EQ(E_FAIL, hr);
      EXPECT_EQ(nullptr, pIDrawing);
    }
  }
  // A parameter made by the root container's factory and put into the root
  // container's parameter set is a parameter of the drawing.
  CATICkeParmFactory_var spFactory(pDrawing->GetRootContainer());
  ASSERT_TRUE(!!spFactory);
  EXPECT_FALSE(!!spFactory->CreateString("", "x"));
  const CATICkeParm_var spParm = spFactory->CreateString("Title", "t");
  ASSERT_EQ(S_OK, CATCkeGlobalFunctions::GetFunctionFactory()->AddToParameterSet(
                      spParm, CATIParmPublisher_var(pDrawing->GetRootContainer())));
  ASSERT_EQ(S_OK, CATDftDrawingModel::AddParameter(*pDrawing, "Scale", "Real", "2"));
  CATListValCATISpecObject_var Parameters;
  CATIParmPublisher_var(CATDftDrawingModel::GetDrawing(*pDrawing))->GetAllChildren("CATICkeParm", Parameters);
  ASSERT_EQ(2, Parameters.Size());
  EXPECT_EQ("Title", Parameters[1]->GetName().ConvertToStdString());
  EXPECT_FALSE(!!CATDftDrawingModel::GetDrawing(*pPart));
}

}  // namespace dft_test
