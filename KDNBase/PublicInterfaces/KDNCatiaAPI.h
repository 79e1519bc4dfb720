#ifndef KDNCatiaAPI_h
#define KDNCatiaAPI_h
// CATIA functions and interface identifiers that a CATIA level may lack, and
// the entries of the run-time helper libraries, bound by name, and the
// services built on them: the documents a document points to through its
// external links, and the refresh of a document.
//
// Binding: the libraries are loaded from the folder this library was loaded
// from, by absolute path only (never through the loader's search path), on
// first need and once per process; every instance shares them and none frees
// them. A missing library or entry only degrades the service that needs it
// (a trace line says which). The extension library KDNExt is loaded only in
// PX1 mode, and its refresh entry serves in that mode; otherwise (or without
// it) CATIA's reset of a document's broken links does.

#include "IUnknown.h"

class CATBaseUnknown_var;
class CATDocument;
class CATIExternalLink;
class CATListValCATBaseUnknown_var;
class CATListValCATUnicodeString;
class CATUnicodeString;

class KDNCatiaAPI {
 public:
  KDNCatiaAPI();
  virtual ~KDNCatiaAPI();
  KDNCatiaAPI(const KDNCatiaAPI&) = delete;
  KDNCatiaAPI& operator=(const KDNCatiaAPI&) = delete;

  // The documents the document points to, as link type texts ("IsComposedOf",
  // "Product", "ProductStructure", "Design", "DesignTable", "RuleBase",
  // "Downstream", "Contextual", "Result", "Reference") and full paths at the
  // same positions (both lists emptied first). Left out: links not in use,
  // links whose path cannot be told (the others are still listed), the
  // document itself, "feat" files, a pair already listed, and paths in the
  // directories of the schema setting "DirectoriesIgnoreForLink" (items
  // separated by ";", else by "|"; empty items ignored; a directory matches
  // whole path components). With pusUnreadLink the reading stops at the
  // first link in use whose path cannot be told instead, and that link is
  // named there ("link ", its position and its type); it stays empty when
  // every link was read.
  HRESULT GetAllPointedTypeAndPath(CATDocument* pDocument, CATListValCATUnicodeString* pListOfTypes,
                                   CATListValCATUnicodeString* pListOfPathes,
                                   CATUnicodeString* pusUnreadLink = NULL) const;

  // Refreshes the document through the bound refresh entry; without one the
  // error "RefreshDocumentInformation2".
  HRESULT RefreshDocumentInformation(CATDocument* pDocument);

  // Binds the libraries and entries now (the base library's start-up does);
  // in PX1 mode the extension library too. Later calls bind nothing again.
  static void BindEntries();

  // The longest full path, in bytes of its character form, read from a link
  // (the helper's buffer holds it with its terminating zero).
  static const int MaxFullPathLength = 4103;

 private:
  // Appends the pointed documents (no directory filter); bTakeAll skips the
  // link-status query; pusUnreadLink as for GetAllPointedTypeAndPath.
  HRESULT GetPointedTypeAndPath(CATDocument* pDocument, CATListValCATUnicodeString* pListOfTypes,
                                CATListValCATUnicodeString* pListOfPathes, unsigned char bTakeAll,
                                CATUnicodeString* pusUnreadLink = NULL) const;
  // Sets the flag when the link's target is a product aggregated in a
  // structure (a product structure link).
  HRESULT AnalyzeProductLink(CATDocument* pDoc, CATIExternalLink* piExtLink, CATBaseUnknown_var& spDocRoot,
                             unsigned char& bIsProductStructure) const;
  HRESULT GetDocRoot(CATDocument* pDoc, CATBaseUnknown_var& spDocRoot) const;
  HRESULT GetExternalLinks(CATDocument* pDocument, CATListValCATBaseUnknown_var* pLinks) const;
  // The link handle as CATIExternalLink (the caller releases it).
  HRESULT GetExternalLink(const CATBaseUnknown_var& spLink, CATIExternalLink*& piExtLink) const;
  // The full path of the link's pointed document (at most MaxFullPathLength
  // bytes) through the helper library.
  HRESULT KDNGetFullPath(CATIExternalLink& ExtLink, CATUnicodeString* pusFullPath) const;
  // The file names the document points to (CATIPointedSymbols), "feat" files
  // left out; E_FAIL without an error when the document is null or the
  // interface cannot be bound.
  HRESULT GetPointedFileNames(CATDocument* pDocument, CATListValCATUnicodeString* pFileNames) const;

  friend class KDNCatiaAPITestAccess;
};

// The process-wide instance.
extern KDNCatiaAPI g_KDNCatiaAPI;

#endif
