#ifndef KDNCatalogUtil_h
#define KDNCatalogUtil_h
// CATIA component catalogs whose content comes from the PDM server.
//
// A description is tied to PDM objects by two keyword values whose keyword
// names the session gives ("CatalogCadIdentifier", "CatalogPartIdentifier"):
// the CAD identifier names the PDM file object of the referenced CATIA file,
// the part identifier (with a BOM part structure) the PDM part. Without
// floating content ("UseFloatingCatalogContent") identifiers are PDM keys,
// with it part numbers. Each description contributes at most one
// identifier: its part identifier when it has one, else its CAD identifier.
//
// Names from the server become exchange-folder file names only when they are
// single path components. A backup restored into place counts only when the
// rename worked; otherwise the file is downloaded or replaced by a
// placeholder. A PDM object that matches no (longer) unhandled description is
// skipped with a trace line.

#include "CATICatalogDescription.h"
#include "CATListOfCATUnicodeString.h"
#include "IUnknown.h"

class CATDocument;

class KDNCatalogUtil {
 public:
  // Appends the descriptions of every chapter that are not excluded, in
  // chapter and description order.
  static HRESULT GetDescriptionsFromCatalogDocument(CATDocument*& pCatalogDocument,
                                                    CATListValCATICatalogDescription_var* pDescriptions);
  // Appends one identifier per usable description to one of the two lists.
  static HRESULT GetLinkedObjectIdentifiersFromCatalog(const CATListValCATICatalogDescription_var& Descriptions,
                                                       CATListValCATUnicodeString* pPartIdentifiers,
                                                       CATListValCATUnicodeString* pCadIdentifiers);
  // Registers the referenced PDM parts and CATIA files with the load registry
  // and makes every referenced CATPart present in the exchange folder.
  static HRESULT CreateCATPartPlaceholdersForCatalog(const CATListValCATICatalogDescription_var& Descriptions);
  // Adds the identifier keywords to the chapters that lack them and writes
  // the PDM identifiers into the descriptions of loaded CATParts.
  static HRESULT UpdateCatalogDescriptions(CATDocument*& pCatalogDocument);
  // Points every matched description at the exchange-folder file of its PDM
  // object; appends the identifiers no PDM object matched.
  static HRESULT UpdateReferencedFilenamesInCatalog(const CATListValCATICatalogDescription_var& Descriptions,
                                                    CATListValCATUnicodeString* pUnhandledIdentifiers);
};

#endif
