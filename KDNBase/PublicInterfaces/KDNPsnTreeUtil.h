#ifndef KDNPsnTreeUtil_h
#define KDNPsnTreeUtil_h
// Services on the CATIA product structure.
//
// So far the documents of a product, the names of an instance and the root of
// a product's tree.

#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATDocument;
class CATHashTabKDNHashTableNvSetValue;
class CATIProduct_var;
class CATListPtrCATMathTransformation;
class CATListValKDNChangedCatiaPropertiesInfo;
class CATListValKDNPartToPartRelInstanceInfo;

class KDNPsnTreeUtil {
 public:
  // The document that holds the product (with bOfReference: its reference
  // product; a reference that is not loaded gives a null document and a plain
  // failure). Without bOfReference, the document CATIA reports for the product
  // object itself: for an instance the document of the product that
  // aggregates it, for a reference its own. bLoadIfNotLoaded is not used yet.
  // Null output: assertion "ppDocument != NULL"; null product: null-handle
  // error "spIProduct"; no linkable object: "spILinkableObjectOnPsnNode"; no
  // document: assertion "*ppDocument != NULL" (after the trace line "problem
  // with PSN node, path to root:" and the product's path).
  static HRESULT GetDocumentPtrFromPsnNode(const CATIProduct_var& spIProduct, CATDocument** ppDocument,
                                           unsigned char bOfReference, unsigned char bLoadIfNotLoaded);
  // The document of the product's (with bOfReference: its reference's)
  // "Default" shape representation. A product without one fails without an
  // error; a representation without a document fails with the assertion
  // "*ppDocument != NULL".
  static HRESULT GetShapeRepDocumentPtrFromPsnNode(const CATIProduct_var& spIProduct, CATDocument** ppDocument,
                                                   unsigned char bOfReference);

  // ---- instances and roots (source KDNPsnTreeUtilNavigation.cpp) ----
  // The names that identify a product instance towards PDM, each output only
  // when given: the part number of its father (the father its product data
  // names), its instance name as its product data gives it below that father
  // (prefixed by the component levels passed over), CATIA's plain instance
  // name, and whether the two differ. A null product: null-handle error
  // "spIProductOnPsnInstanceNode"; a reference: assertion "IsReference ==
  // E_FAIL"; no product data: "spIPsnNodeOnInstanceNode"; a failing father or
  // name request fails with its error. The instance name must be asked for
  // when the plain name or the flag is.
  static HRESULT GetInstanceAttributes(const CATIProduct_var& spIProductOnPsnInstanceNode,
                                       CATUnicodeString* pusParentPartNumber, CATUnicodeString* pusInstanceName,
                                       CATUnicodeString* pusPlainInstanceName, unsigned char* pbIsEmbeddedInstance);
  // The root of the product's tree, climbing the fathers its product data
  // names, at most uiMaxLevels of them (all bits set: no bound); a failing
  // father request ends the climb. pPathToRoot (when given) is emptied and
  // receives the products passed, the start first (with bReverseOrder the
  // start last). With pbFound given and spIProductToFind not null, the climb
  // stops at that product (the start itself is never matched) and *pbFound
  // tells whether it was met. Fails for a null product or output, and for a
  // product on the way without product data ("spIPsnNodeOnCurrentNode").
  static HRESULT GetPsnRootNode(const CATIProduct_var& spIProduct, CATIProduct_var* pspIProductOnRoot,
                                CATListValCATBaseUnknown_var* pPathToRoot, unsigned char bReverseOrder,
                                const CATIProduct_var& spIProductToFind, unsigned char* pbFound,
                                const unsigned int& uiMaxLevels);

  // ---- what an update of PDM file data reads (source KDNPsnTreeUtilUpdate.cpp) ----
  // The reference product of a product: an instance's reference, a
  // reference's own self; null (with a trace line, and success) when the
  // reference is not loaded. The three flags are accepted for the callers and
  // not used. A null product fails with "NoInterfaceERR_1002" for
  // "spIProductOnInstance", a null output with the assertion
  // "pspIProductOnReference != NULL".
  static HRESULT GetReferencePsnNode(const CATIProduct_var& spIProductOnInstance,
                                     CATIProduct_var* pspIProductOnReference, unsigned char bLoadIfNotLoaded,
                                     unsigned char bTraceNotLoaded, unsigned char bShowMessage);
  // The PDM relation nodes of the product's children and their placements,
  // position for position, the part-to-part relation instance records and the
  // placements of modified instances, appended to the outputs by the reading
  // of CATIA (KDNCatiaUpdateServices, which says who owns the placements). A
  // null product fails with "NoInterfaceERR_1002" for "spIProduct", a null
  // output with an assertion error.
  static HRESULT GetTrafoInfoOfPsnObject(const CATIProduct_var& spIProduct, CATListValCATBaseUnknown_var* pPdmRelNodes,
                                         CATListPtrCATMathTransformation* pTrafos,
                                         CATListValKDNPartToPartRelInstanceInfo* pPartToPartRelInstanceInfos,
                                         CATHashTabKDNHashTableNvSetValue* pModifInstTrafoHt);
  // The records of the CATIA properties of the product (with bWithChildren,
  // also of its children's instances) that changed since loading, appended to
  // the list by the reading of CATIA (KDNCatiaUpdateServices);
  // *pbUpdateDirectionFlag (may be null) tells whether a changed property
  // carries an update direction other than "CadToPdm". A null product fails
  // with "NoInterfaceERR_1002" for "spIProduct", a null list with the
  // assertion "pChangedCatiaPropertiesList != NULL".
  static HRESULT CollectChangedCatiaProperties(const CATIProduct_var& spIProduct, unsigned char bWithChildren,
                                               CATListValKDNChangedCatiaPropertiesInfo* pChangedCatiaPropertiesList,
                                               unsigned char* pbUpdateDirectionFlag, unsigned char bResetPartNumber,
                                               unsigned char bAppendCadToPdm,
                                               CATHashTabKDNHashTableNvSetValue* pModifInstTrafoHt);

  // ---- document states (source KDNPsnTreeUtilStates.cpp) ----
  // Sets the modified mark of the document that holds the product's
  // reference to bDirty; with bUpToRootPsnNode, the same for every father up
  // to the root (fathers of special behaviour passed over). A product whose
  // reference document cannot be reached is nothing to do (traced, success,
  // no father visited). A null pointer or product fails with the internal
  // error; marks set before a failure stay.
  static HRESULT SetDirtyFlagToReferenceDocument(unsigned char bDirty, CATIProduct_var* pspIProduct,
                                                 unsigned char bUpToRootPsnNode);

  // ---- replacing shapes (source KDNPsnTreeUtilShapes.cpp) ----
  // Replaces the active shape representation of the product by the file at
  // usNewFilePath (of the document type usDocumentType), named usPartNumber,
  // and does the same for every other product of the session's windows with
  // that part number (the children of the windows' root products; each
  // product once). The new representation becomes the default when the
  // default was named usPartNumber. Without a window layout (batch) only the
  // product itself is treated. Nothing is marked modified; a representation
  // removed before a later failure stays removed. A null product, an empty
  // argument, a product without CATIProductInSession or a failing
  // representation call fails with the internal error.
  static HRESULT ReplaceDefaultShape(CATIProduct_var& spProduct, const CATUnicodeString& usPartNumber,
                                     const CATUnicodeString& usDocumentType, const CATUnicodeString& usNewFilePath);
  // ---- end of replacing shapes ----
};

#endif
