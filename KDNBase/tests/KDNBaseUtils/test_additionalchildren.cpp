// The additional children of a sub-part synchronisation.

#include <gtest/gtest.h>

#include "CATMathTransformation.h"
#include "KDNAdditionalChildren.h"
#include "KDNCatiaProperties.h"
#include "KDNTestSupport.h"
#include "KDNXmlRequestFakes.h"

using kdn_test::ErrorTextOf;
using kdn_test::Hold;

// Children are kept in order with their pointers shared, not copied; a
// refused child leaves the six lists aligned; a position outside the
// children is a plain failure that leaves the outputs alone.
TEST(AdditionalChildrenTest, ChildrenKeepOrderAndRefusalsKeepTheListsAligned) {
  const KDNIPdmNode_var spFirst = Hold<KDNIPdmNode_var>(KDNXmlRequestFakeObjNode::New("C1", "Part"));
  const KDNIPdmNode_var spSecond = Hold<KDNIPdmNode_var>(KDNXmlRequestFakeObjNode::New("C2", "Part"));
  CATMathTransformation Trafo;
  KDNCatiaProperties Properties;
  KDNPartToPartRelInstanceInfo Record;
  // Record gets an entry so that it differs from the default-constructed Out below; otherwise
  // comparing the two later would prove nothing about the record being stored.
  ASSERT_EQ(S_OK, Record.AppendTrafoMatrixInfo(&Trafo, 3, "C1.1"));

  KDNAdditionalChildren Children;
  // Each of the four refused calls spoils one argument and keeps the rest valid, so the expected
  // text shows which check stopped it.
  EXPECT_EQ(
      ErrorTextOf(Children.AppendAdditionalChild(KDNIPdmNode_var(), &Trafo, "single", "C1.1", Record, &Properties)),
      "NoInterfaceERR_1002 AdditionalChildrenKdnPdmNode");
  EXPECT_EQ(ErrorTextOf(Children.AppendAdditionalChild(spFirst, &Trafo, "", "C1.1", Record, &Properties)),
            "AssertionFailedERR_1003 usAdditionalChildrenRelationType != NULL");
  EXPECT_EQ(ErrorTextOf(Children.AppendAdditionalChild(spFirst, &Trafo, "single", "", Record, &Properties)),
            "AssertionFailedERR_1003 usAdditionalChildrenInstanceName != NULL");
  EXPECT_EQ(ErrorTextOf(Children.AppendAdditionalChild(spFirst, &Trafo, "single", "C1.1", Record, nullptr)),
            "AssertionFailedERR_1003 pCatiaProperties != NULL");
  // Checked before the first accepted child: anything left behind by a refusal would shift spFirst
  // away from position 1.
  EXPECT_EQ(Children.Size(), 0);
  ASSERT_EQ(S_OK, Children.AppendAdditionalChild(spFirst, &Trafo, "single", "C1.1", Record, &Properties));
  // A null transformation and an empty record are accepted, unlike a null node or null properties.
  ASSERT_EQ(S_OK, Children.AppendAdditionalChild(spSecond, nullptr, "newMulti", "C2.1", KDNPartToPartRelInstanceInfo(),
                                                 &Properties));
  // Reading goes through the copy, so the checks below cover copying as well as storing.
  const KDNAdditionalChildren Copy(Children);
  ASSERT_EQ(Copy.Size(), 2);

  KDNIPdmNode_var spNode;
  CATMathTransformation* pTrafo = &Trafo;
  CATUnicodeString usType, usName;
  KDNPartToPartRelInstanceInfo Out;
  KDNCatiaProperties* pProperties = nullptr;
  ASSERT_EQ(S_OK, Copy.GetAdditionalChild(1, spNode, pTrafo, &usType, &usName, Out, pProperties));
  EXPECT_TRUE(spNode == spFirst);
  EXPECT_EQ(pTrafo, &Trafo);
  EXPECT_EQ(kdn_test::Narrow(usType) + " " + kdn_test::Narrow(usName), "single C1.1");
  EXPECT_TRUE(Out == Record);
  // Addresses are compared, not contents: the caller's objects are shared and must outlive both
  // Children and Copy.
  EXPECT_EQ(pProperties, &Properties);
  ASSERT_EQ(S_OK, Copy.GetAdditionalChild(2, spNode, pTrafo, &usType, &usName, Out, pProperties));
  // pTrafo still held &Trafo from position 1, so null here means the getter overwrote it.
  EXPECT_EQ(pTrafo, nullptr);
  EXPECT_EQ(kdn_test::Narrow(usType), "newMulti");

  // Position 2 left pTrafo null; a non-null value makes an unwanted reset by the failing calls
  // visible.
  pTrafo = &Trafo;
  // Positions run from 1 to Size(), so with two children 3 and 0 are the nearest invalid ones on
  // either side.
  EXPECT_EQ(ErrorTextOf(Copy.GetAdditionalChild(3, spNode, pTrafo, &usType, &usName, Out, pProperties), "plain"),
            "plain");
  EXPECT_EQ(ErrorTextOf(Copy.GetAdditionalChild(0, spNode, pTrafo, &usType, &usName, Out, pProperties), "plain"),
            "plain");
  EXPECT_EQ(pTrafo, &Trafo);
  // Still the type read from position 2, as neither failing call wrote to it.
  EXPECT_EQ(kdn_test::Narrow(usType), "newMulti");
}
