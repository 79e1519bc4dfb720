#ifndef CATAfrWorkshopSetup_h
#define CATAfrWorkshopSetup_h
// Setting up the workshop of a document type, as the application does when
// a window of that type first becomes the current one. Every transition the
// dictionary declares ("<workshop>_trans CATIWorkbenchTransition <library>")
// is made by its late type and asked for its document type; that type
// matches a document type named by it or by another name of it
// (CATDocumentTypeNames.h: "KDNDocument" for "KDNDoc"). The workshop of the first match is made by its
// late type (the transition's without "_trans"), asked for its commands and
// its access tree; then every workbench the dictionary declares for the
// workshop's workbench interface (commands, access tree), and every add-in of
// the workshop's and the workbenches' add-in interfaces (commands, toolbar).
//
// The headers declared on the way join those of the workbench set-ups
// (CATAfrGetWorkbenchHeaders); the access trees are kept until
// CATAfrEndWorkbenches, which releases them.

#include <string>
#include <vector>

#include "CATBaseUnknown.h"

class CATCmdContainer;
class CATCmdWorkshop;

struct CATAfrWorkshop {
  std::string name;           // the workshop's late type
  std::string documentType;   // the document type of its transition
  CATCmdWorkshop* workshop = nullptr;            // its access tree, or null
  std::vector<CATCmdContainer*> workbenches;     // the workbenches' access trees
  std::vector<CATCmdContainer*> toolbars;        // the add-ins' toolbars
};

// Sets up the workshop of iDocumentType. S_OK when a workshop was set up,
// S_FALSE when no transition names the type, E_FAIL when the workshop (or
// one of its workbenches or add-ins) could not be made; *oWorkshop receives
// the workshop's name when given.
HRESULT CATAfrSetUpWorkshop(const char* iDocumentType, std::string* oWorkshop = nullptr);

// The workshops set up so far, oldest first.
const std::vector<CATAfrWorkshop>& CATAfrGetWorkshops();

#endif
