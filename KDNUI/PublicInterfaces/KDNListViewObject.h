#ifndef KDNListViewObject_h
#define KDNListViewObject_h
// The list views of the query dialogs' result lists: per PDM class the
// attributes shown as columns (internal names and display names, in column
// order) and the attributes the user took out of the columns.
//
// KDNListViewObject is one class's list view: a small map of entries kept as
// two parallel lists (names, values). A list is held as one text, each item
// in braces ("{a}{b}"); a brace or a backslash inside an item is written with
// a backslash before it, so an item holding "Mass {kg}" reads back whole.
// Items without braces and backslashes are held exactly as they are.
//
// Entries: "CLASSNAMEDISPLAY" (the class's line in the session dialog),
// "ATTRIBUTESCUSTOM" / "ATTRIBUTESCUSTOMDISPLAY" (the columns) and
// "ATTRIBUTES" / "ATTRIBUTESDISPLAY" (taken out, offered for adding back);
// the two lists of a pair always have one length.
//
// KDNListViewObjectCollection owns its objects, in insertion order; lookups
// take the first match. Its stored form is one XML text (GetAsXml,
// FillFromXml), read from memory.
//
// Main (dialog) thread only.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "CATIDOMElement.h"

#include <memory>
#include <vector>

class KDNListViewObject {
 public:
  KDNListViewObject() = default;
  explicit KDNListViewObject(const CATUnicodeString& usClassName) : m_usClassName(usClassName) {}
  virtual ~KDNListViewObject() = default;

  // The entry's value read as a list (a copy); the empty list for a missing
  // entry. A value without "{" that is not empty is one item.
  CATListValCATUnicodeString GetValueList(const CATUnicodeString& usEntryName) const;
  // Stores the list as the entry's value; always TRUE.
  unsigned char SetValueList(const CATUnicodeString& usEntryName, const CATListValCATUnicodeString& List);
  // A single value: replaced when the entry exists, else appended.
  void SetValue(const CATUnicodeString& usEntryName, const CATUnicodeString& usValue);
  // The entry's raw value; empty when missing.
  CATUnicodeString GetValue(const CATUnicodeString& usEntryName) const;
  // Appends the object's "class" element.
  void GetAsXml(CATUnicodeString* pusXml) const;

  CATUnicodeString m_usClassName;
  CATListValCATUnicodeString m_EntryNames;
  CATListValCATUnicodeString m_EntryValues;
};

class KDNListViewObjectCollection {
 public:
  KDNListViewObjectCollection() = default;
  virtual ~KDNListViewObjectCollection() = default;
  KDNListViewObjectCollection(const KDNListViewObjectCollection&) = delete;
  KDNListViewObjectCollection& operator=(const KDNListViewObjectCollection&) = delete;

  // A new object appended (no lookup); an empty name is made distinct.
  KDNListViewObject* AddObject(CATUnicodeString usClassName);
  // The first object of the name; else, for "CLASS/SUFFIX" or "/CLASS", the
  // first of the class; null when none.
  KDNListViewObject* GetObject(const CATUnicodeString& usClassName) const;
  // The first object whose name equals exactly.
  KDNListViewObject* GetObjectExact(const CATUnicodeString& usClassName) const;
  int GetObjectCount() const { return static_cast<int>(m_Objects.size()); }
  KDNListViewObject* GetObjectAt(int i) const { return m_Objects[static_cast<size_t>(i)].get(); }

  // Appends the collection's XML: root element usRootName.
  void GetAsXml(CATUnicodeString usRootName, CATUnicodeString* pusXml) const;
  // Adds the objects of the XML text (parsed in memory). Blanks and line
  // breaks between elements do no harm. On a failure the objects read before
  // stay; the caller decides what to keep.
  HRESULT FillFromXml(CATUnicodeString usXml);

 private:
  // One "class" element: an object of its name, then its entries.
  HRESULT ReadClassElement(const CATIDOMElement_var& spClass);

  std::vector<std::unique_ptr<KDNListViewObject>> m_Objects;
  int m_iUnnamedCount = 0;
};

#endif
