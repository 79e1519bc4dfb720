#ifndef CATCommandHeader_h
#define CATCommandHeader_h
// A command header: the shared object behind every menu item, toolbar button
// and context-menu entry that starts one command. Headers are found by their
// identifier only (CATAfrGetCommandHeader); one identifier names one header
// for the whole session, and every place that shows it shares its
// availability.
//
// Stand-in rules (the state the host and the tests read):
// - A header made with an identifier is declared under that identifier for
//   as long as it lives (a workshop's CreateCommands, or a test, makes it);
//   a second header of the same identifier replaces the first in the
//   registry. Nothing else declares headers: an identifier that nobody made
//   is not found.
// - A header starts available. BecomeAvailable / BecomeUnavailable set its
//   state; each call is counted (GetStateChangeCount), also when the state
//   does not change, so that tests see which headers a caller touched.
// - Picking a header creates its command by class name (the host's business;
//   not done here).

#include "CATBaseUnknown.h"
#include "CATMetaClass.h"
#include "CATString.h"

class CATCommandHeader : public CATBaseUnknown {
  CATDeclareClass;

 public:
  // iId: the identifier; iLibrary, iClass, iArgument: where the command lives
  // and the argument it is made with (kept, not used here); iState: 0 or 1,
  // available from the start (1 and any other value: available; 0 too, the
  // state is the stand-in's own).
  CATCommandHeader(const CATString& iId, const CATString& iLibrary = CATString(),
                   const CATString& iClass = CATString(), void* iArgument = nullptr, int iState = 0);
  ~CATCommandHeader() override;

  const CATString& GetID() const { return _id; }
  const CATString& GetClass() const { return _class; }

  void BecomeAvailable();
  void BecomeUnavailable();

  // ---- the state the host reads ----
  // Whether the header is available now.
  CATBoolean IsAvailable() const { return _available; }
  // How often BecomeAvailable or BecomeUnavailable was called.
  int GetStateChangeCount() const { return _stateChanges; }

 private:
  CATCommandHeader(const CATCommandHeader&) = delete;
  CATCommandHeader& operator=(const CATCommandHeader&) = delete;

  CATString _id;
  CATString _library;
  CATString _class;
  CATBoolean _available = TRUE;
  int _stateChanges = 0;
};

// The header declared under iHeaderId: S_OK with oHeader set (no reference
// added), E_FAIL with oHeader null when none is declared.
HRESULT CATAfrGetCommandHeader(const CATString& iHeaderId, CATCommandHeader*& oHeader);

#endif
