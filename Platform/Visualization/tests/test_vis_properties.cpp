// Visualisation properties: every component's own show state, the values'
// show attribute, and the count of property notifications dispatched.

#include <gtest/gtest.h>

#include "CATIModelEvents.h"
#include "CATIVisProperties.h"
#include "CATModifyVisProperties.h"
#include "CATPathElement.h"
#include "CATRep.h"

namespace vis_properties_test {

TEST(VisProperties, EachComponentKeepsItsShowStateAndCountsItsNotifications) {
  CATBaseUnknown* pFirst = new CATRep();  // any components
  CATBaseUnknown* pSecond = new CATRep();
  CATIVisProperties_var spFirst(pFirst), spSecond(pSecond);
  ASSERT_TRUE(!!spFirst);
  ASSERT_TRUE(!!spSecond);

  CATVisPropertiesValues Values;
  // Starts as the opposite of the expected answer, so CATShowAttr below can only come from the
  // read.
  CATShowAttribut Show = CATNoShowAttr;
  EXPECT_EQ(E_FAIL, Values.GetShowAttr(Show)) << "nothing read yet";
  ASSERT_EQ(S_OK, spFirst->GetPropertiesAtt(Values, CATVPShow, CATVPGlobalType));
  ASSERT_EQ(S_OK, Values.GetShowAttr(Show));
  EXPECT_EQ(CATShowAttr, Show) << "a new object is shown";

  // Changes the values object only; the component's state changes with SetPropertiesAtt on the
  // next line.
  ASSERT_EQ(S_OK, Values.SetShowAttr(CATNoShowAttr));
  ASSERT_EQ(S_OK, spFirst->SetPropertiesAtt(Values, CATVPShow, CATVPGlobalType));
  CATVisPropertiesValues Read;
  // Read through a new handle and into a new values object, which shows that the state belongs to
  // the component and not to spFirst or Values.
  ASSERT_EQ(S_OK, CATIVisProperties_var(pFirst)->GetPropertiesAtt(Read, CATVPShow, CATVPGlobalType));
  ASSERT_EQ(S_OK, Read.GetShowAttr(Show));
  EXPECT_EQ(CATNoShowAttr, Show);
  // Read still holds the no-show state of the first object, so this also checks that a read
  // replaces what the values held.
  ASSERT_EQ(S_OK, spSecond->GetPropertiesAtt(Read, CATVPShow, CATVPGlobalType));
  ASSERT_EQ(S_OK, Read.GetShowAttr(Show));
  EXPECT_EQ(CATShowAttr, Show) << "the other object is untouched";

  // Other properties are not kept; a read can be made to fail.
  EXPECT_EQ(E_FAIL, spFirst->GetPropertiesAtt(Read, CATVPColor, CATVPGlobalType));
  // Values carries a valid show attribute, so the refusal comes from the property type asked for.
  EXPECT_EQ(E_FAIL, spFirst->SetPropertiesAtt(Values, CATVPColor, CATVPGlobalType));
  // Static and good for one read: the next one fails, and the one after it succeeds with no reset.
  CATIVisProperties::FailNextRead();
  EXPECT_EQ(E_FAIL, spFirst->GetPropertiesAtt(Read, CATVPShow, CATVPGlobalType));
  EXPECT_EQ(S_OK, spFirst->GetPropertiesAtt(Read, CATVPShow, CATVPGlobalType));

  // Writing sends nothing; the dispatched notification is counted on its
  // object only.
  EXPECT_EQ(0, spFirst->GetModifyEventCount());
  // A path of the one object, hence the size of 1 expected from the notification's path.
  CATPathElement Path(pFirst);
  CATModifyVisProperties Notification(pFirst, Path, CATVPGlobalType, CATVPShow, Values);
  CATIModelEvents_var spEvents(pFirst);
  ASSERT_TRUE(!!spEvents);
  spEvents->Dispatch(Notification);
  EXPECT_EQ(1, spFirst->GetModifyEventCount());
  EXPECT_EQ(0, spSecond->GetModifyEventCount());
  EXPECT_EQ(1, Notification.GetPath().GetSize());
  EXPECT_EQ(CATVPShow, Notification.GetPropertyType());

  // The handles live at function scope and hold references of their own; emptying them here gives
  // those back before the references from new are released.
  spFirst = spSecond = NULL_var;
  spEvents = NULL_var;
  pFirst->Release();
  pSecond->Release();
}

}  // namespace vis_properties_test
