// The 3D and 2D visualisations of a component: each representation is built
// once, on the first request, and kept.

#include <gtest/gtest.h>

#include "CATI2DGeoVisu.h"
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

TEST(GeoVisu, The2DRepresentationIsABagOfItsOwn) {
  CATBaseUnknown* pSheet = new CATRep();  // any component, a sheet for example
  {
    CATI2DGeoVisu_var spVisu(pSheet);
    ASSERT_TRUE(!!spVisu);
    EXPECT_EQ(0, spVisu->HasRep());
    CATRep* pRep = spVisu->GiveRep();
    ASSERT_TRUE(pRep != nullptr);
    EXPECT_TRUE(pRep->IsAKindOf("CAT2DBagRep"));
    EXPECT_EQ(pRep, CATI2DGeoVisu_var(pSheet)->GiveRep()) << "the same one, from another handle";
    EXPECT_NE(pRep, CATI3DGeoVisu_var(pSheet)->GiveRep()) << "apart from the 3D one";
  }
  pSheet->Release();
}

}  // namespace geo_visu_test
