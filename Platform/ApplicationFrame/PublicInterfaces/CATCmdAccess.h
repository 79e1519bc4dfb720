#ifndef CATCmdAccess_h
#define CATCmdAccess_h
// An entry of a menu, toolbar or contextual menu: a command starter
// (CATCmdStarter), a sub-menu (CATCmdContainer) or a separator
// (CATCmdSeparator). Nothing is drawn: a menu is the chain of its entries,
// which the host and the tests walk (GetNext, CATCmdContainer::GetChild) to
// show a menu or to pick an item.
//
// Every entry has a name and a persistence value, both given at creation and
// read back unchanged.
//
// Ownership: an entry is made with one reference, which belongs to its
// creator. SetNext (and CATCmdContainer::SetChild) hands that reference over:
// from then on the entry belongs to the chain it was linked into, and
// releasing the head of a chain releases every entry after it and every
// sub-menu's entries. An entry that is never linked is released by its
// creator. An entry stands in one place only: linking an entry that already
// stands somewhere, or one that would close a loop, changes nothing (the
// caller keeps its reference). An entry replaced by a later SetNext (or
// SetChild) is released together with the entries after it.

#include "CATBaseUnknown.h"
#include "CATMetaClass.h"
#include "CATString.h"

class CATCmdAccess : public CATBaseUnknown {
  CATDeclareClass;

 public:
  // The name given at creation.
  const CATString& GetName() const { return _name; }
  // The persistence value given at creation.
  int GetPersistence() const { return _persistence; }

  // The entry after this one (no reference added); null at the end.
  CATCmdAccess* GetNext() const { return _next; }
  // Links iNext after this one (null: this one ends its chain).
  void SetNext(CATCmdAccess* iNext);

 protected:
  CATCmdAccess(const CATString& iName, int iPersistence);
  ~CATCmdAccess() override;

  // Whether iAccess is this entry or stands below or after it.
  bool Reaches(const CATCmdAccess* iAccess) const;
  // Whether iAccess can take a place below or after this entry.
  bool CanLink(const CATCmdAccess* iAccess) const;
  // Gives up a place: the entry is released with what follows it.
  static void Drop(CATCmdAccess* iAccess);

  // Whether the entry stands after or below another one.
  bool _placed = false;

 private:
  friend class CATCmdContainer;
  CATCmdAccess(const CATCmdAccess&) = delete;
  CATCmdAccess& operator=(const CATCmdAccess&) = delete;

  CATString _name;
  int _persistence;
  CATCmdAccess* _next = nullptr;
};

#endif
