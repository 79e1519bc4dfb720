#ifndef KDNCatiaLinkUtil_h
#define KDNCatiaLinkUtil_h
// The documents a CATIA document links to directly (one level deep), grouped
// by link type, each with its full path and, when it is open in the session,
// its editor; the value list of such records; and the services that build
// them and write them to the trace.
//
// KDNSingleLevelCatiaLinks: one record per source document. Its table holds
// one entry per link type (the type text as the document's link record gives
// it); each entry maps the full path of a linked document to the CATIEditor
// handle of that document in the session, or a null handle when it is not
// loaded. A path stands once per type. The record owns its entries. Two
// records are equal when the storage names their documents had when the
// records were built are equal (exact text); nothing else is compared.
//
// The constructors throw their failed checks (a CATIA error); GetLinks
// catches them. Main thread only.

#include <cstddef>
#include <functional>

#include "CATIEditor.h"
#include "CATListVal.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"

class CATBaseUnknown_var;
class CATDocument;
class CATListValCATBaseUnknown_var;

class KDNSingleLevelCatiaLinks {
 public:
  // An empty record of the document. Throws for a null document
  // ("pDoc != NULL"), a document without editor ("m_spIEditorOnDoc") and an
  // empty storage name.
  explicit KDNSingleLevelCatiaLinks(const CATDocument* pDoc);
  // Same editor and storage name, copies of the entries (the handles are
  // shared).
  KDNSingleLevelCatiaLinks(const KDNSingleLevelCatiaLinks& Other);
  KDNSingleLevelCatiaLinks& operator=(const KDNSingleLevelCatiaLinks& Other);
  ~KDNSingleLevelCatiaLinks();

  int operator==(const KDNSingleLevelCatiaLinks& Other) const;
  int operator!=(const KDNSingleLevelCatiaLinks& Other) const { return !(*this == Other); }

  // Adds the links of the source document's link record to the table (a
  // second call adds again and replaces the handles of paths already
  // stored). A found document without editor fails
  // ("spIEditorOnCurrentDocInSession"); entries stored so far stay. When
  // pLinkedDocumentsHt is given, its content is replaced by the record's
  // entries: the same entry objects, still owned by the record. The receiver
  // must not delete them (empty it without deletion) and must not use them
  // after the record is gone. Its earlier entries are only removed.
  HRESULT RetrieveCatiaLinks(CATHashTabKDNHashTableCatBaseUnknownNvSetValue* pLinkedDocumentsHt);
  const CATHashTabKDNHashTableCatBaseUnknownNvSetValue& GetRetrievedLinks() const { return m_LinkedDocumentsHt; }
  CATIEditor_var GetSourceDocument() const { return m_spIEditorOnDoc; }
  HRESULT GetSourceDocumentPtr(CATDocument** ppDocument) const;
  // " '<type>' -> (i/n): '<path>' -> '<storage name or <NULL_var>>'" per
  // path, entries separated by " | "; failures are traced, never raised.
  CATUnicodeString ToString() const;

 private:
  friend struct std::hash<KDNSingleLevelCatiaLinks>;
  // The storage name of a linked document's editor; "<NULL_var>" for a null
  // handle.
  HRESULT GetString(const CATBaseUnknown_var& spBaseUnknown, CATUnicodeString* pusValue) const;
  // Copies the entries of Other's table into this record's (empty) table.
  void CopyEntriesFrom(const CATHashTabKDNHashTableCatBaseUnknownNvSetValue& Source);
  // Removes and deletes the entries; a failure is traced.
  void DeleteEntries();

  CATIEditor_var m_spIEditorOnDoc;
  CATUnicodeString m_usDocStorageNameAtCreation;
  CATHashTabKDNHashTableCatBaseUnknownNvSetValue m_LinkedDocumentsHt;
};

// Records compare by storage name: the hash agrees, so that the duplicate
// search of the list is linear.
template <>
struct std::hash<KDNSingleLevelCatiaLinks> {
  size_t operator()(const KDNSingleLevelCatiaLinks& Record) const noexcept {
    return std::hash<CATUnicodeString>()(Record.m_usDocStorageNameAtCreation);
  }
};

// Value list of records (copies owned by the list). Searches and duplicate
// removal use the records' equality; two lists are equal when they are the
// same list, or have the same size and equal records position by position.
class CATListValKDNSingleLevelCatiaLinks : public CATListVal<KDNSingleLevelCatiaLinks> {
 public:
  using CATListVal<KDNSingleLevelCatiaLinks>::CATListVal;
  CATListValKDNSingleLevelCatiaLinks() = default;
  CATListValKDNSingleLevelCatiaLinks(const CATListVal<KDNSingleLevelCatiaLinks>& Other)
      : CATListVal<KDNSingleLevelCatiaLinks>(Other) {}
  int operator==(const CATListValKDNSingleLevelCatiaLinks& Other) const {
    return this == &Other ? 1 : CATListVal<KDNSingleLevelCatiaLinks>::operator==(Other);
  }
  int operator!=(const CATListValKDNSingleLevelCatiaLinks& Other) const { return !(*this == Other); }
};

class KDNCatiaLinkUtil {
 public:
  // Empties the list and appends one filled record of the document. A record
  // that cannot be built or filled: failure, the list stays empty (a thrown
  // check is traced and ends in a failure without an error object).
  static HRESULT GetLinks(const CATDocument* pDoc, CATListValKDNSingleLevelCatiaLinks* pLinkedDocuments);
  // Write the records' text forms, or the documents' storage names
  // ("[NULL_var]" for a null handle or no editor, "[NULL]" for an editor
  // without document), through the trace gate: after a non-empty title, one
  // entry per line, or the entries quoted and separated by ", " on one line.
  static void PrintStrings(const CATListValKDNSingleLevelCatiaLinks& LinkedDocuments, const CATUnicodeString& usTitle,
                           const unsigned char bOneEntryPerLine);
  static void PrintDocumentStrings(const CATListValCATBaseUnknown_var& Documents, const CATUnicodeString& usTitle,
                                   const unsigned char bOneEntryPerLine);
};

#endif
