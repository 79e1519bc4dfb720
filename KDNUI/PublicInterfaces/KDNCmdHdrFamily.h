#ifndef KDNCmdHdrFamily_h
#define KDNCmdHdrFamily_h
// The declaration pattern of the program's command headers. Every member
// derives from KDNCmdHdr and differs from its siblings only in its name, its
// resource catalogue, its constructor forms, what its constructor does after
// the base construction and its availability rule.
//
//   class KDNGenWksQueryCmdHdr : public KDNCmdHdr {
//     KDNDeclareCmdHdr(KDNGenWksQueryCmdHdr);
//   };
//   KDNImplementCmdHdr(KDNGenWksQueryCmdHdr, "KDNQueryCmdHdr", None)
//
// The member gets: the public constructor (identifier, command class and an
// argument, null without one), the copying constructor that Clone uses, the
// destructor, the metaclass (an implementation class of its own name, base
// KDNCmdHdr, no late type), Clone and GetResourceFile.
//
// Constructor steps (what the public constructor does after the base
// construction, which already applied the base rule):
//   None       nothing: the base rule's result stands until the first event
//   OwnRule    the class's own SetAvailability once
//   BaseRule   KDNCmdHdr::SetAvailability once more
//   Available  BecomeAvailable
//   Init       the class's own public Init, after the copying constructor too
//   FollowingSelection  the header follows the selection (FollowSelection),
//              then the class's own SetAvailability once; a copy follows it
//              too
//   FollowingUIActive  the header follows the UI-active object
//              (FollowUIActiveObject); a copy follows it too
// A copy made by Clone has been evaluated by the class's rule (its own, or
// the base rule) before Clone returns; with Init, the copy's Init stands in
// for the rule.
//
// GetResourceFile: the class's catalogue at level 0 and below, KDNCmdHdr's
// answer for the level minus one above; a null catalogue inherits
// KDNCmdHdr's own answer at every level.
//
// A member with a rule of its own declares "void SetAvailability() override;"
// in its class body.

#include <new>

#include "KDNCmdHdr.h"
#include "KDNDebugUtil.h"

#define KDNDeclareCmdHdr(Class)                                                              \
  CATDeclareClass;                                                                           \
                                                                                             \
 public:                                                                                     \
  Class(const CATString& iHeaderId, const CATString& iClassName, void* iArgument = nullptr); \
  ~Class() override;                                                                         \
  CATCommandHeader* Clone() override;                                                        \
  const CATString& GetResourceFile(int iLevel = 0) override;                                 \
                                                                                             \
 protected:                                                                                  \
  explicit Class(CATCommandHeader* iHeader);                                                 \
                                                                                             \
 private:                                                                                    \
  Class(const Class&) = delete;                                                              \
  Class& operator=(const Class&) = delete

namespace KDNCmdHdrStep {
// Make: after the public constructor; Copy: after the copying constructor.
struct None {
  static const bool kRuleAfterCopy = true;
  static void Make(KDNCmdHdr*) {}
  static void Copy(KDNCmdHdr*) {}
};
struct OwnRule {
  static const bool kRuleAfterCopy = true;
  static void Make(KDNCmdHdr* iHeader) { iHeader->SetAvailability(); }
  static void Copy(KDNCmdHdr*) {}
};
struct BaseRule {
  static const bool kRuleAfterCopy = true;
  static void Make(KDNCmdHdr* iHeader) { iHeader->KDNCmdHdr::SetAvailability(); }
  static void Copy(KDNCmdHdr*) {}
};
struct Available {
  static const bool kRuleAfterCopy = true;
  static void Make(KDNCmdHdr* iHeader) { iHeader->BecomeAvailable(); }
  static void Copy(KDNCmdHdr*) {}
};
struct FollowingSelection {
  static const bool kRuleAfterCopy = true;
  static void Make(KDNCmdHdr* iHeader) {
    iHeader->FollowSelection();
    iHeader->SetAvailability();
  }
  static void Copy(KDNCmdHdr* iHeader) { iHeader->FollowSelection(); }
};
struct FollowingUIActive {
  static const bool kRuleAfterCopy = true;
  static void Make(KDNCmdHdr* iHeader) { iHeader->FollowUIActiveObject(); }
  static void Copy(KDNCmdHdr* iHeader) { iHeader->FollowUIActiveObject(); }
};
// The class's own public Init, after both constructors.
struct Init {
  // Init runs the rule itself (unless the schema says not to run it).
  static const bool kRuleAfterCopy = false;
  template <class T>
  static void Make(T* iHeader) {
    iHeader->Init();
  }
  template <class T>
  static void Copy(T* iHeader) {
    iHeader->Init();
  }
};
}  // namespace KDNCmdHdrStep

#define KDNImplementCmdHdr(Class, Resource, Step)                                           \
  CATImplementClass(Class, Implementation, KDNCmdHdr, CATNull);                             \
  Class::Class(const CATString& iHeaderId, const CATString& iClassName, void* iArgument)    \
      : KDNCmdHdr(iHeaderId, iClassName, iArgument) {                                       \
    KDN_DEBUG_SCOPE(#Class "::" #Class);                                                    \
    KDNCmdHdrStep::Step::Make(this);                                                        \
  }                                                                                         \
  Class::Class(CATCommandHeader* iHeader) : KDNCmdHdr(iHeader) {                            \
    KDN_DEBUG_SCOPE(#Class "::" #Class);                                                    \
    KDNCmdHdrStep::Step::Copy(this);                                                        \
    if (KDNCmdHdrStep::Step::kRuleAfterCopy) SetAvailability();                             \
  }                                                                                         \
  Class::~Class() { KDN_DEBUG_SCOPE(#Class "::~" #Class); }                                 \
  CATCommandHeader* Class::Clone() {                                                        \
    KDN_DEBUG_SCOPE(#Class "::Clone");                                                      \
    return new (std::nothrow) Class(this);                                                  \
  }                                                                                         \
  const CATString& Class::GetResourceFile(int iLevel) {                                     \
    KDN_DEBUG_SCOPE(#Class "::GetResourceFile");                                            \
    static const char* const s_pcResource = Resource;                                       \
    if (!s_pcResource) return KDNCmdHdr::GetResourceFile(iLevel);                           \
    static const CATString* s_pResourceFile = new CATString(s_pcResource);                  \
    if (iLevel <= 0) return *s_pResourceFile;                                               \
    return KDNCmdHdr::GetResourceFile(iLevel - 1);                                          \
  }

// The members that own their argument: a copy made with the header, handed
// to the command instead of the caller's object, deleted with the header. The
// constructor with a title (form C: a name, form D: a relation's expand
// information) copies the argument and sets the title; Clone copies the
// source's owned argument anew and builds the copy from the source's
// identifier and command class, without a title.
//
//   class KDNPdmWksCtxCusActionCmdHdr : public KDNCmdHdr {
//     KDNDeclareOwningCmdHdr(KDNPdmWksCtxCusActionCmdHdr, CATUnicodeString, CATUnicodeString);
//   };
//   KDNImplementOwningCmdHdr(KDNPdmWksCtxCusActionCmdHdr, "KDNCtxCusActionCmdHdr", CATUnicodeString,
//                            CATUnicodeString)
// A header title given as either kind of string.
inline CATUnicodeString KDNCmdHdrTitle(const CATString& iTitle) { return CATUnicodeString(iTitle.CastToCharPtr()); }
inline const CATUnicodeString& KDNCmdHdrTitle(const CATUnicodeString& iTitle) { return iTitle; }

#define KDNDeclareOwningCmdHdr(Class, TitleType, ArgumentType)                                      \
  CATDeclareClass;                                                                                 \
                                                                                                   \
 public:                                                                                           \
  Class(const CATString& iHeaderId, const CATString& iClassName, const TitleType& iTitle,          \
        const ArgumentType& iArgument);                                                            \
  ~Class() override;                                                                               \
  CATCommandHeader* Clone() override;                                                              \
  const CATString& GetResourceFile(int iLevel = 0) override;                                       \
  /* The owned copy of the argument. */                                                            \
  const ArgumentType* GetOwnedArgument() const { return m_pOwned; }                                \
                                                                                                   \
 private:                                                                                          \
  Class(const CATString& iHeaderId, const CATString& iClassName, ArgumentType* iOwned);            \
  Class(const Class&) = delete;                                                                    \
  Class& operator=(const Class&) = delete;                                                         \
  ArgumentType* m_pOwned = nullptr

#define KDNImplementOwningCmdHdr(Class, Resource, TitleType, ArgumentType)                          \
  CATImplementClass(Class, Implementation, KDNCmdHdr, CATNull);                                     \
  Class::Class(const CATString& iHeaderId, const CATString& iClassName, ArgumentType* iOwned)      \
      : KDNCmdHdr(iHeaderId, iClassName, iOwned), m_pOwned(iOwned) {                               \
    KDN_DEBUG_SCOPE(#Class "::" #Class);                                                            \
  }                                                                                                 \
  Class::Class(const CATString& iHeaderId, const CATString& iClassName, const TitleType& iTitle,   \
               const ArgumentType& iArgument)                                                       \
      : Class(iHeaderId, iClassName, new ArgumentType(iArgument)) {                                 \
    SetTitle(KDNCmdHdrTitle(iTitle));                                                             \
  }                                                                                                 \
  Class::~Class() {                                                                                 \
    KDN_DEBUG_SCOPE(#Class "::~" #Class);                                                           \
    delete m_pOwned;                                                                                \
    m_pOwned = nullptr;                                                                             \
  }                                                                                                 \
  CATCommandHeader* Class::Clone() {                                                                \
    KDN_DEBUG_SCOPE(#Class "::Clone");                                                              \
    ArgumentType* pCopy = m_pOwned ? new (std::nothrow) ArgumentType(*m_pOwned) : nullptr;          \
    if (m_pOwned && !pCopy) return nullptr;                                                         \
    Class* pHeader = new (std::nothrow) Class(GetID(), GetClass(), pCopy);                          \
    if (!pHeader) {                                                                                 \
      delete pCopy;                                                                                 \
      return nullptr;                                                                               \
    }                                                                                               \
    pHeader->SetAvailability();                                                                     \
    return pHeader;                                                                                 \
  }                                                                                                 \
  const CATString& Class::GetResourceFile(int iLevel) {                                             \
    KDN_DEBUG_SCOPE(#Class "::GetResourceFile");                                                    \
    static const CATString* s_pResourceFile = new CATString(Resource);                              \
    if (iLevel <= 0) return *s_pResourceFile;                                                       \
    return KDNCmdHdr::GetResourceFile(iLevel - 1);                                                  \
  }

#endif
