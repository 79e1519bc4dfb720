// The interfaces of the application frame each carry an identifier of their
// own: two interfaces sharing one would answer each other's queries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATI3DCompass.h"
#include "CATIAWindow.h"
#include "CATIAfrGeneralWksAddin.h"
#include "CATIAlias.h"
#include "CATICSOFilter.h"
#include "CATIContextualMenu.h"
#include "CATIContextualSubMenu.h"
#include "CATICtxMenuProvider.h"
#include "CATICutAndPastable.h"
#include "CATIDRWFRAMEAddin.h"
#include "CATIDocumentEdit.h"
#include "CATIEditProperties.h"
#include "CATIEditor.h"
#include "CATIGenericFactory.h"
#include "CATIIniInteractiveSession.h"
#include "CATIProgressTask.h"
#include "CATIProviders.h"
#include "CATIPrtWksAddin.h"
#include "CATIRedrawEvent.h"
#include "CATIRootProperties.h"
#include "CATIUIActivate.h"
#include "CATIWorkbench.h"
#include "CATIWorkbenchAddin.h"
#include "CATIWorkbenchTransition.h"
#include "CATIWorkshop.h"

namespace {

// Compares the interface identifiers of the application frame pair by pair, and names both
// interfaces when two are equal. The table pairs a name, used only in the failure message, with
// the address of the identifier. With its 25 rows the loops make 300 comparisons.
TEST(InterfaceIds, EveryInterfaceOfTheFrameHasItsOwnIdentifier) {
  // The table is kept by hand: an interface without a row here is compared with nothing, so a new
  // one needs its include and its row.
  const std::vector<std::pair<std::string, const IID*>> Ids = {
      {"CATI3DCompass", &IID_CATI3DCompass},
      {"CATIAWindow", &IID_CATIAWindow},
      {"CATIAfrGeneralWksAddin", &IID_CATIAfrGeneralWksAddin},
      {"CATIAlias", &IID_CATIAlias},
      {"CATICSOFilter", &IID_CATICSOFilter},
      {"CATIContextualMenu", &IID_CATIContextualMenu},
      {"CATIContextualSubMenu", &IID_CATIContextualSubMenu},
      {"CATICtxMenuProvider", &IID_CATICtxMenuProvider},
      {"CATICutAndPastable", &IID_CATICutAndPastable},
      {"CATIDRWFRAMEAddin", &IID_CATIDRWFRAMEAddin},
      {"CATIDocumentEdit", &IID_CATIDocumentEdit},
      {"CATIEditProperties", &IID_CATIEditProperties},
      {"CATIEditor", &IID_CATIEditor},
      {"CATIGenericFactory", &IID_CATIGenericFactory},
      {"CATIIniInteractiveSession", &IID_CATIIniInteractiveSession},
      {"CATIProgressTask", &IID_CATIProgressTask},
      {"CATIProviders", &IID_CATIProviders},
      {"CATIPrtWksAddin", &IID_CATIPrtWksAddin},
      {"CATIRedrawEvent", &IID_CATIRedrawEvent},
      {"CATIRootProperties", &IID_CATIRootProperties},
      {"CATIUIActivate", &IID_CATIUIActivate},
      {"CATIWorkbench", &IID_CATIWorkbench},
      {"CATIWorkbenchAddin", &IID_CATIWorkbenchAddin},
      {"CATIWorkbenchTransition", &IID_CATIWorkbenchTransition},
      {"CATIWorkshop", &IID_CATIWorkshop},
  };
  // Starting j at i + 1 meets each pair once and never compares a row with itself, which would
  // always be equal. The pointers are dereferenced because two separate IID objects have different
  // addresses even when their values are the same. EXPECT rather than ASSERT lets one run report
  // every clash.
  for (size_t i = 0; i < Ids.size(); i++)
    for (size_t j = i + 1; j < Ids.size(); j++)
      EXPECT_FALSE(*Ids[i].second == *Ids[j].second) << Ids[i].first << " and " << Ids[j].first;
}

}  // namespace
