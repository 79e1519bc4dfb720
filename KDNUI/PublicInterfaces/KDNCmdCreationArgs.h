#ifndef KDNCmdCreationArgs_h
#define KDNCmdCreationArgs_h
// What a dialog hands to a command it makes by class name
// (CATCreateCommandByName) for nodes it has chosen, in place of a command
// header's argument. A creation function tells this record from a header's
// argument with FromArgument and takes from it what its programmatic
// constructor takes; the record lives only during the creation call, so the
// command copies what it keeps.
//
// With bRunAsCommand the command asks for its activation and ends itself
// (command mode); without it the maker calls Execute and ends it with
// RequestDelayedDestruction (direct mode).

#include "CATCommand.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmUpdCtx.h"

class KDNExpDlgRelExpandInfo;

class KDNCmdCreationArgs {
 public:
  // The record behind a creation function's argument; null for any other
  // argument (a header's, or none). Only the record of the creation under
  // way is recognised, by its address: nothing else is read.
  static KDNCmdCreationArgs* FromArgument(void* iArgument) {
    return iArgument && iArgument == s_pCurrent ? s_pCurrent : nullptr;
  }
  // Makes a command of the class with this record as its argument; null
  // when the class cannot be made, and then the information list names the
  // command that is not available.
  CATCommand* CreateCommand(const char* pcClassName);

  // The action that asked for the command ("CheckOut", "Open", ...).
  CATUnicodeString usAction;
  // The command's name (empty: its class name).
  CATUnicodeString usCommandName;
  // The one tree node the command works on (null for commands of objects).
  CATBaseUnknown_var spRepNode;
  // The PDM objects the command works on (commands of several objects).
  CATListValCATBaseUnknown_var PdmNodes;
  // The load context of the action (null: the command makes its own).
  KDNILoadCtx_var spLoadCtx;
  bool bRunAsCommand = true;
  // Started from the query dialog.
  bool bFromQueryDialog = true;
  // Open commands: load with links and the load mode (KDNLoadMode values).
  bool bOpenWithLinks = false;
  int iLoadMode = 0;
  bool bHasOpenFileData = false;
  // Open commands: existing exchange-folder files are not renamed.
  bool bKeepExistingFiles = false;
  // Load-structure commands: load with the related drawing, for the 3D
  // models of drawings being opened, show the related CATIA drawings (-1:
  // not set), and whether the maker set the backup prefixes of the
  // exchange-folder files aside and gives them back itself.
  bool bLoadWithDrawing = false;
  bool bForDrawingModels = false;
  int iShowRelatedDrawings = -1;
  bool bPrefixesAddedByCaller = false;
  bool bPrefixesRemovedByCaller = false;
  // Revise: a new version instead of a revision.
  bool bCreateNewVersion = false;
  // Duplicate: type (0 single node, 1 structure), delete, supersede.
  int iDuplicateType = 0;
  bool bDuplicateDelete = false;
  bool bDuplicateSupersede = false;
  // Duplicate: the update context of a duplicate that goes on with the next
  // linked 3D document of a duplicated drawing (null: a new duplicate).
  KDNIPdmUpdCtx_var spIPdmUpdCtx;
  // Duplicate: the product it duplicates (the next linked 3D document's root
  // product; null: the command's selection).
  CATBaseUnknown_var spProduct;
  // Expand: the relation to expand along (the command copies it).
  const KDNExpDlgRelExpandInfo* pExpandInfo = nullptr;
  // Custom server method: the custom action's name.
  CATUnicodeString usCustomAction;
  // Check-in: through the running asynchronous request, and without the
  // confirmation prompts.
  bool bAsyncRequest = false;
  bool bDisableConfirmPrompt = false;

 private:
  static KDNCmdCreationArgs* s_pCurrent;
};

#endif
