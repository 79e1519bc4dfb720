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
//   registry. A copy (the copying constructor, Clone) is not declared: the
//   header found by identifier stays the one it was copied from. Nothing else
//   declares headers: an identifier that nobody made is not found.
// - The frame shows a header as CATIA's toolbars and menus do: through a
//   copy. A workbench or workshop set-up clones every header it takes over
//   and declares the copy under the identifier (CATAfrShowHeaderCopy), so
//   that the identifier names the copy the user sees and picks, the one a
//   refresh by identifier reaches; the header as its maker made it is kept
//   behind the copy until the set-up ends.
// - A header starts in the state it is made with (available unless told
//   otherwise). BecomeAvailable / BecomeUnavailable set its state; each call
//   is counted (GetStateChangeCount), also when the state does not change, so
//   that tests see which headers a caller touched; each real change of a
//   declared header is recorded (TakeStateChanges) for the host's transcript.
// - Picking a header (StartCommand) is refused while it is unavailable: the
//   user could not have picked it. Otherwise the command is made by class
//   name (CATCommandCreation.h) with the header's argument, its library
//   loaded first when needed; the command's creation function asks for its
//   activation, which the event loop carries out.
// - Headers publish nothing themselves; as event subscribers they set
//   callbacks on the publishers they follow.

#include <string>
#include <vector>

#include "CATEventSubscriber.h"
#include "CATMetaClass.h"
#include "CATString.h"
#include "CATUnicodeString.h"

class CATCommand;

// The states a header is made with.
const int CATFrmUnavailable = 0;
const int CATFrmAvailable = 1;

class CATCommandHeader : public CATEventSubscriber {
  CATDeclareClass;

 public:
  // iId: the identifier; iLibrary, iClass, iArgument: where the command lives
  // and the argument it is made with (not owned); iState: CATFrmAvailable or
  // CATFrmUnavailable.
  CATCommandHeader(const CATString& iId, const CATString& iLibrary = CATString(),
                   const CATString& iClass = CATString(), void* iArgument = nullptr, int iState = CATFrmAvailable);
  // A copy of iHeader (identifier, library, class, argument, state, title and
  // icon), not declared under the identifier.
  explicit CATCommandHeader(CATCommandHeader* iHeader);
  ~CATCommandHeader() override;

  // A new copy made by the copying constructor (one reference, the caller's).
  virtual CATCommandHeader* Clone();

  const CATString& GetID() const { return _id; }
  const CATString& GetClass() const { return _class; }
  const CATString& GetLibrary() const { return _library; }
  void* GetArgument() const { return _argument; }

  // The name of the message catalogue at that level of the class chain: the
  // plain header's own "CATCommandHeader" at level 0 and below, none (empty)
  // above. A derived header answers its own name at level 0 and passes the
  // level minus one on to its base.
  virtual const CATString& GetResourceFile(int iLevel = 0);

  void SetTitle(const CATUnicodeString& iTitle) { _title = iTitle; }
  const CATUnicodeString& GetTitle() const { return _title; }
  void SetIconName(const CATString& iIconName) { _iconName = iIconName; }
  const CATString& GetIconName() const { return _iconName; }

  void BecomeAvailable();
  void BecomeUnavailable();

  // Picks the header (see above): S_OK with the new command (no reference
  // for the caller: the command ends itself) in oCommand when given;
  // E_ACCESSDENIED while the header is unavailable, E_FAIL when no command of
  // its class can be made; nothing is made then.
  HRESULT StartCommand(CATCommand** oCommand = nullptr);

  // ---- the state the host reads ----
  // Whether the header is available now.
  CATBoolean IsAvailable() const { return _available; }
  // How often BecomeAvailable or BecomeUnavailable was called.
  int GetStateChangeCount() const { return _stateChanges; }

  // One change of a declared header's availability.
  struct StateChange {
    std::string id;
    bool available;
  };
  // Hands out the changes since the last call (oldest first) and forgets them.
  static std::vector<StateChange> TakeStateChanges();
  // The identifiers of the declared headers, in alphabetical order.
  static std::vector<std::string> GetDeclaredIds();

 private:
  friend void CATAfrShowHeaderCopy(CATCommandHeader* iCopy, const CATCommandHeader* iHeader);
  CATCommandHeader(const CATCommandHeader&) = delete;
  CATCommandHeader& operator=(const CATCommandHeader&) = delete;
  void SetState(CATBoolean iAvailable);

  CATString _id;
  CATString _library;
  CATString _class;
  void* _argument = nullptr;
  CATUnicodeString _title;
  CATString _iconName;
  CATBoolean _available = TRUE;
  int _stateChanges = 0;
  bool _declared = false;
};

// The header declared under iHeaderId: S_OK with oHeader set (no reference
// added), E_FAIL with oHeader null when none is declared.
HRESULT CATAfrGetCommandHeader(const CATString& iHeaderId, CATCommandHeader*& oHeader);

// The frame's: declares the copy iCopy (made by Clone of iHeader) under its
// identifier, in place of iHeader; the copy's availability changes are
// recorded from then on. The entry keeps what the user reads: a copy made
// without a title or icon (a clone built anew from the identifier) shows
// iHeader's.
void CATAfrShowHeaderCopy(CATCommandHeader* iCopy, const CATCommandHeader* iHeader);

#endif
