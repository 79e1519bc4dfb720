// The 3D visualisation of a component: its representation is built once, on
// the first request, and kept.

#include <gtest/gtest.h>

#include "CATI3DGeoVisu.h"
#include "CATRep.h"

namespace geo_visu_test {

TEST(GeoVisu, TheRepresentationIsBuiltOnceAndKept) {
  CATBaseUnknown* pObject = new CATRep();  // any component
  CATBaseUnknown* pOther = new CATRep();
  {
    CATI3DGeoVisu_var spVisu(pObject), spOther(pOther);
    ASSERT_TRUE(!!spVisu && !!spOther);
    EXPECT_EQ(0, spVisu->HasRep());
    CATRep* pRep = spVisu->GiveRep();
    ASSERT_TRUE(pRep != nullptr);
    EXPECT_EQ(pRep, CATI3DGeoVisu_var(pObject)->GiveRep()) << "the same one, from another handle";
    EXPECT_EQ(1, spVisu->GetRepBuildCount());
    EXPECT_EQ(0, spOther->HasRep()) << "each object its own";
  }
  pObject->Release();
  pOther->Release();
}

}  // namespace geo_visu_test
