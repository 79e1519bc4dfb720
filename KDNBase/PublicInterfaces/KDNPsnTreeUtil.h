#ifndef KDNPsnTreeUtil_h
#define KDNPsnTreeUtil_h
// Services on the CATIA product structure: navigation (reference, root,
// parent context, documents and editors of a product), the PDM nodes of a
// product, node kinds, activation and modified marks, instance names and
// cached data, and what an update of PDM file data reads.
//
// Results: S_OK; a plain failure (a failing result without an error object)
// where the comment says so ("not found", "not loaded"); else an error set as
// the last error (the internal errors "NoInterfaceERR_1002" for a null handle,
// "HResultFailedERR_1001" for a failed call, "AssertionFailedERR_1003" for a
// condition, with the expression named in the comment, or a user message).
// Fathers are taken as the product data names them: fathers of the special
// behaviours "IgnoreNode" and "SkipNode" are passed over.

#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNContextProcess.h"

class CATDocument;
class CATHashTabKDNHashTablePsnNodeForUpdateValue;
class KDNHashTableNvSetValue;
class KDNIPdmUpdCtx_var;
class KDNPsnNodeForUpdate;
class CATIAProduct;
class CATIAProducts_var;
class CATHashTabKDNHashTableCatBaseUnknownListValue;
class CATHashTabKDNHashTableCatBaseUnknownValue;
class CATHashTabKDNHashTableStringValue;
class CATIPrdProperties_var;
class CATMathBox;
class KDNChangedCatiaPropertiesInfo;
class CATFrmEditor;
class CATHashTabKDNHashTableNvSetValue;
class CATIEditor_var;
class CATIProduct_var;
class CATListPtrCATDocument;
class CATListPtrCATMathTransformation;
class CATListValCATUnicodeString;
class CATListValKDNChangedCatiaPropertiesInfo;
class CATListValKDNPartToPartRelInstanceInfo;
class CATMathTransformation;
class KDNIInfoNode_var;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNIPdmRelNode_var;
class KDNIPsnNode_var;

// The kind of restricted access IsRestrictedAccessNode tests.
enum KDNRestrictedAccessNodeType {
  KDN_RESTRICTED_ACCESS_STANDARD_PART = 0,  // the node's PDM item is a standard part
  KDN_RESTRICTED_ACCESS_TEMPLATE_FILE = 1   // the node's PDM item is a template file
};

class KDNPsnTreeUtil {
 public:
  // ---- navigation (source KDNPsnTreeUtil.cpp) ----
  // The reference product of a product: a reference is its own (S_OK); an
  // instance gives its reference when that is loaded. Not loaded: with
  // bLoadIfNotLoaded the reference's document is loaded through the
  // instance's "Default" shape representation; with bLoadIfDirty only when
  // the instance's product data says its document is dirty; else a plain
  // failure. A load that does not succeed is a plain failure too. On every
  // failure the output is a null handle. With bLoadDefaultShapeRep the
  // product's (or its reference's) "Default" representation is loaded first;
  // failing that is an error ("spIProduct->IsAssociatedToShape",
  // "spIProduct->GetShapeRep"). A null product: "spIProduct"; a null output:
  // "pspIProductOnReference != NULL".
  static HRESULT GetReferencePsnNode(const CATIProduct_var& spIProduct, CATIProduct_var* pspIProductOnReference,
                                     unsigned char bLoadIfNotLoaded, unsigned char bLoadIfDirty,
                                     unsigned char bLoadDefaultShapeRep);
  // The same on product data: every failure, "not loaded" included, is an
  // error ("GetReferencePsnNode").
  static HRESULT GetReferencePsnNode(const KDNIPsnNode_var& spIPsnNode, KDNIPsnNode_var* pspIPsnNodeOnReference,
                                     unsigned char bLoadIfNotLoaded, unsigned char bLoadIfDirty,
                                     unsigned char bLoadDefaultShapeRep);
  // The root of the product's tree, climbing the fathers its product data
  // names, at most uiMaxLevels of them (all bits set: no bound). The climb
  // ends where a product has no father; an error of the father request is
  // handed on. pPathToRoot (when given) is emptied and receives the products
  // passed, the start first (with bReverseOrder the start last). With
  // pbFound given and spIProductToFind not null, the climb stops at that
  // product (the start itself is never matched) and *pbFound tells whether it
  // was met. A null product: "spIProduct"; null output: "pspIProductOnRoot !=
  // NULL"; a product on the way without product data: "spIPsnNodeOnCurrentNode".
  static HRESULT GetPsnRootNode(const CATIProduct_var& spIProduct, CATIProduct_var* pspIProductOnRoot,
                                CATListValCATBaseUnknown_var* pPathToRoot, unsigned char bReverseOrder,
                                const CATIProduct_var& spIProductToFind, unsigned char* pbFound,
                                const unsigned int& uiMaxLevels);
  // The instance as its CATIA father's reference aggregates it. The input
  // must be an instance ("hr == E_FAIL") with a father
  // ("spIProductOnDirectFather") whose reference is loaded.
  static HRESULT GetInstanceInParentContext(const CATIProduct_var& spIProductOnInstanceInUnknownContext,
                                            CATIProduct_var* pspIProductOnInstanceInParentContext);
  // The nearest node on the path to the root, the start included, that
  // carries the part number (the start's through its product data, loaded on
  // request; the fathers' as CATIA gives it). None up to the root: a plain
  // failure, the output unchanged. An empty part number is an error.
  static HRESULT GetFittingPathToRootNode(const KDNIPsnNode_var& spIPsnNode, CATUnicodeString usCatiaPartNumberToFind,
                                          KDNIPsnNode_var* pspIPsnNodeOnFoundNode, unsigned char bLoadIfNotLoaded);
  // The first reference (never an instance) of the part number among those
  // the document that holds the product defines, in the document's order
  // (its root, then its components as met); a null handle when there is
  // none. Never fails.
  static CATIProduct_var GetProductInSameDoc(const CATIProduct_var& spIProductInDoc, const CATUnicodeString& usPartNumber);
  // The document that holds the product (with bOfReference: its reference,
  // loaded first with bLoadIfNotLoaded; a reference that cannot be had gives
  // a null document and a plain failure). Without bOfReference, the document
  // CATIA reports for the product object itself: for an instance the
  // document of the product that aggregates it, for a reference its own. Null
  // output: "ppDocument != NULL"; no linkable object:
  // "spILinkableObjectOnPsnNode"; no document: "*ppDocument != NULL".
  static HRESULT GetDocumentPtrFromPsnNode(const CATIProduct_var& spIProduct, CATDocument** ppDocument,
                                           unsigned char bOfReference, unsigned char bLoadIfNotLoaded);
  // The document that holds the product itself, as an editor; a plain
  // failure when there is none.
  static HRESULT GetDocumentFromPsnNode(const CATIProduct_var& spIProduct, CATIEditor_var* pspIEditorOnDoc);
  // The type of that document ("CATPart", "CATProduct", ...); "" first; a
  // failure to find the document is handed on unchanged.
  static HRESULT GetDocumentTypeFromPsnNode(const CATIProduct_var& spIProduct, CATUnicodeString* pusDocType,
                                            unsigned char bOfReference, unsigned char bLoadIfNotLoaded);
  // The frame editor of the document that holds the product; every failure
  // is an error; the output is written only on success.
  static HRESULT GetFrmEditorPtrFromPsnNode(const CATIProduct_var& spIProduct, CATFrmEditor** ppFrmEditor);
  // The document of the product's (with bOfReference: its reference's,
  // loaded on request) "Default" shape representation. A product without one
  // fails with the warning "KDNMessageUtil.PsnNodeHasNoShapeRep_1051".
  static HRESULT GetShapeRepDocumentPtrFromPsnNode(const CATIProduct_var& spIProduct, CATDocument** ppDocument,
                                                   unsigned char bOfReference);

  // ---- PDM nodes of products (source KDNPsnTreeUtilPdmNodes.cpp) ----
  // The names that identify a product instance towards PDM, each output only
  // when given: the part number of its product-data father, its instance
  // name path below that father, CATIA's plain instance name, and whether
  // the two differ. A null product: "spIProductOnPsnInstanceNode"; a
  // reference: "IsReference == E_FAIL"; no product data:
  // "spIPsnNodeOnInstanceNode"; a failing father or name request fails with
  // its error. The path must be asked for when the plain name or the flag is.
  static HRESULT GetInstanceAttributes(const CATIProduct_var& spIProductOnPsnInstanceNode,
                                       CATUnicodeString* pusParentPartNumber, CATUnicodeString* pusInstanceName,
                                       CATUnicodeString* pusPlainInstanceName, unsigned char* pbIsEmbeddedInstance);
  // The PDM CATIA-file node (the product-structure node) linked to the
  // product; none: a plain failure and a null handle.
  static HRESULT GetPdmCatiaFileNode(const CATIProduct_var& spIProductOnPsnNode, KDNIPdmNode_var* pspIPdmNodeOnCatiaFileNode);
  static HRESULT GetPdmProdStrucNode(const CATIProduct_var& spIProductOnPsnNode, KDNIPdmNode_var* pspIPdmNodeOnProdStrucNode);
  // The PDM structure relation the load registry holds for the instance,
  // keyed like the registry's own keys (the product-data father's part
  // number and the instance-name path; the plain name for an embedded
  // instance when the path is not registered). Unknown: an error.
  static HRESULT GetPdmRelationForInstance(const CATIProduct_var& spIProductOnPsnInstanceNode,
                                           KDNIPdmRelNode_var* pspIPdmRelNodeOnStructureRelation);
  // The PDM key of the CATIA-file node the instance stands for, when the
  // session configures "CustomMethod_ProcessReplaceInstance"; else (or
  // without such a node) "" and a plain failure.
  static HRESULT GetReplacedNodePdmKey(const CATIProduct_var& spIProductOnInstanceToBeReplaced,
                                       CATUnicodeString* pusReplacedNodePdmKey);
  // Every PDM node linked to the structure below the root and to the root,
  // each once, in no defined order.
  static HRESULT GetUniquePdmNodesOfPsnStructure(const CATIProduct_var& spIProductOnRoot,
                                                 CATListValCATBaseUnknown_var* pPdmNodes);
  // The part numbers under which the product's non-BOM reference children
  // are linked to PDM; a child whose part number cannot be had is skipped.
  static HRESULT GetCurrentNonBomRefChildPartNumbers(const CATIProduct_var& spIProductOnPsnNode,
                                                     CATListValCATUnicodeString* pPartNumbers,
                                                     KDNContextProcess iContextProcess);
  // Records them in the load registry under the product's part number (a
  // CATProduct only; other node types record nothing).
  static HRESULT SetCurrentNonBomRefChildPartNumbers(const CATIProduct_var& spIProductOnPsnNode,
                                                     KDNContextProcess iContextProcess);
  // The part numbers recorded under usPartNumber that are no longer among
  // the product's current ones, in recorded order.
  static HRESULT GetDeletedNonBomRefChildPartNumbers(const CATIProduct_var& spIProductOnPsnNode,
                                                     const CATUnicodeString& usPartNumber,
                                                     CATListValCATUnicodeString* pPartNumbers);

  // ---- node kinds (source KDNPsnTreeUtilKinds.cpp) ----
  // Whether the product's own "Default" shape representation lives in a
  // document of the file type usFileType (exact). No representation or no
  // document: FALSE with success.
  static HRESULT IsShapeNode(const CATIProduct_var& spIProduct, const CATUnicodeString& usFileType,
                             unsigned char* pbIsShapeNode);
  static HRESULT IsCgrNode(const CATIProduct_var& spIProduct, unsigned char* pbIsCgrNode);
  static HRESULT IsV4ModelNode(const CATIProduct_var& spIProduct, unsigned char* pbIsV4ModelNode);
  // The configured generic shape types; an unconfigured type answers FALSE.
  static HRESULT IsGenericShape1Node(const CATIProduct_var& spIProduct, unsigned char* pbIsGenericShapeNode);
  static HRESULT IsGenericShape2Node(const CATIProduct_var& spIProduct, unsigned char* pbIsGenericShapeNode);
  static HRESULT IsGenericShape3Node(const CATIProduct_var& spIProduct, unsigned char* pbIsGenericShapeNode);
  static HRESULT IsGenericShape4Node(const CATIProduct_var& spIProduct, unsigned char* pbIsGenericShapeNode);
  static HRESULT IsGenericShape5Node(const CATIProduct_var& spIProduct, unsigned char* pbIsGenericShapeNode);
  // A component whose reference lives in its father's document (the same
  // document, not merely the same storage name); a root answers FALSE, a
  // child under a father whose reference cannot be reached TRUE.
  static HRESULT IsEmbeddedComponentNode(const CATIProduct_var& spIProduct, unsigned char* pbIsEmbeddedComponentNode);
  // The fatherless product of a CATPart.
  static HRESULT IsRootCatPartNode(const CATIProduct_var& spIProduct, unsigned char* pbIsRootCatPartNode);
  // Whether the product's PDM item is a standard part (template file) and
  // whether the user may update it; a modified restricted document without
  // the right adds a warning to the information list.
  static HRESULT IsRestrictedAccessNode(const CATIProduct_var& spIProduct, KDNRestrictedAccessNodeType Kind,
                                        unsigned char* pbIsRestrictedAccessNode, unsigned char* pbUpdatePossible);
  // Whether the document of the product's reference, found in the session
  // by its storage name, is modified in this session: FALSE when the
  // reference is not loaded or its document has no storage name. Only for
  // such a document IsRestrictedAccessNode adds its warning.
  static HRESULT ReferenceDocumentIsModifiedInSession(const CATIProduct_var& spIProduct, unsigned char* pbIsModified);
  // Whether the CATIA file of a PDM part or file node is loaded in the
  // session (with bCheckVersion: in the version of the PDM graph). A node of
  // the wrong kind or another version loaded fails with the user message.
  static HRESULT PsnNodeIsLoadedInCorrectVersion(const KDNIPdmObjNode_var& spIPdmObjNodeToBeLoaded,
                                                 unsigned char* pbIsLoaded, CATIProduct_var* pspIProductOnLoadedRoot,
                                                 CATDocument** ppLoadedDocument, unsigned char bCheckNodeKind,
                                                 unsigned char bCheckVersion,
                                                 KDNIPdmObjNode_var* pspIPdmObjNodeOnRelatedMainFile,
                                                 CATListValCATBaseUnknown_var* pRelatedAuxDrwFilePdmNodes,
                                                 CATListPtrCATDocument* pCorrespondingDrwDocList);

  // ---- what an update of PDM file data reads (source KDNPsnTreeUtilTrafoInfo.cpp; the changed
  // CATIA properties: see the block of attach and change detection) ----
  // The PDM relation nodes of the product's children and their placements,
  // position for position, the part-to-part relation instance records and
  // the placements of modified instances, appended to the outputs: the
  // direct children of the node (node behaviours considered, stopping at
  // archive roots, every BOM type), multishape children of a multishape node
  // passed over, each through GetTrafoInfoOfPsnNodeChild; the record list
  // (when given) is emptied first (the transformations of records already in
  // it stay the caller's). The placements appended are new and belong to the
  // caller, which deletes every distinct one once it has written them. The
  // record list and the table may be null. A null product fails with
  // "NoInterfaceERR_1002" for "spIProduct", a null output list with an
  // assertion error; the first failing child fails it.
  static HRESULT GetTrafoInfoOfPsnObject(const CATIProduct_var& spIProduct, CATListValCATBaseUnknown_var* pPdmRelNodes,
                                         CATListPtrCATMathTransformation* pTrafos,
                                         CATListValKDNPartToPartRelInstanceInfo* pPartToPartRelInstanceInfos,
                                         CATHashTabKDNHashTableNvSetValue* pModifInstTrafoHt);

  // ---- positions and moves (source KDNPsnTreeUtilPositions.cpp) ----
  // The instance's position relative to the reference of its product-data
  // father, as a new transformation the caller deletes (*ppRelativePosition
  // must be null). An instance without CATIMovable: E_FAIL without error.
  static HRESULT GetTrafoMatrixFromPsnNode(const CATIProduct_var& spIProductOnPsnNode,
                                           CATMathTransformation** ppRelativePosition);
  // That position as sixteen numbers (the 4x4 matrix row by row: three
  // coefficients and "0" per row, the translation and "1" last; "%.16g"
  // under the "C" numeric locale) separated by one blank; "" first.
  static HRESULT GetTrafoMatrixStringFromPsnNode(const CATIProduct_var& spIProductOnPsnNode,
                                                 CATUnicodeString* pusTrafoMatrix);
  // Moves the child, as its parent's reference aggregates it, to the twelve
  // coefficients of pdMatrix (the order of CATMathTransformation::GetCoef).
  // A position within 1e-7 of the new one on every coefficient (the rule of
  // the change detection) is left as it is and nothing is marked; a move
  // marks the parent's reference document modified; a move CATIA refuses
  // fails and marks nothing.
  static HRESULT MoveProduct(const CATIProduct_var& spIProductOnChild, const double* const pdMatrix,
                             CATIProduct_var* pspIProductOnParent);
  // Whether the child instance's position must be sent to PDM: its PDM
  // relation (the product-structure node in BOM mode, else the file-structure
  // node) carries the matrix entries ("<matrix attribute>11") and the
  // position differs from the PDM matrix by more than 1e-7 on a coefficient,
  // or the PDM matrix was never saved. A relation standing for one instance:
  // the relation in *pspIPdmNodeOnRelation and the position, a new
  // transformation, in *ppRelativePosition (which must be null). An instance
  // of a multi-quantity relation comes back only in the record list (one
  // record per relation, (position, matrix index, plain instance name)
  // appended) and in the table (the plain instance name as name and value in
  // the set under the relation's PDM key); without a record list its
  // position is dropped. Positions handed out belong to the caller; others
  // are deleted. No relation, no matrix entries or a PDM matrix that cannot
  // be read: success with nothing found.
  static HRESULT GetTrafoInfoOfPsnNodeChild(const CATIProduct_var& spIProductOnPsnNodeChild,
                                            KDNIPdmNode_var* pspIPdmNodeOnRelation,
                                            CATMathTransformation** ppRelativePosition,
                                            CATListValKDNPartToPartRelInstanceInfo* pMultiQtyRelInfo,
                                            CATHashTabKDNHashTableNvSetValue* pModifInstTrafoHt);
  // Whether GetTrafoInfoOfPsnNodeChild hands out a relation for the node (an
  // instance of a multi-quantity relation: FALSE).
  static HRESULT TrafoMatrixHasChanged(const CATIProduct_var& spIProductOnPsnNode, unsigned char* pbHasChanged);
 private:
  // Whether the list holds a record of the relation (the same object), and
  // its 1-based position (0 when absent).
  static HRESULT PdmRelNodeAlreadyExistsInList(const KDNIPdmNode_var& spIPdmNodeOnMultiQtyRelNode,
                                               const CATListValKDNPartToPartRelInstanceInfo& MultiQtyRelInfo,
                                               unsigned char* pbExists, int* pIndex);

 public:

  // ---- document states (source KDNPsnTreeUtilStates.cpp) ----
  // Sets the modified mark of the document that holds the product's
  // reference to bDirty; with bUpToRootPsnNode, the same for every father up
  // to the root (fathers of special behaviour passed over). A product whose
  // reference document cannot be reached is nothing to do (traced, success,
  // no father visited). A null pointer or product fails with the internal
  // error; marks set before a failure stay.
  static HRESULT SetDirtyFlagToReferenceDocument(unsigned char bDirty, CATIProduct_var* pspIProduct,
                                                 unsigned char bUpToRootPsnNode);
  // Activates the product's default shape representation (TRUE) or
  // deactivates its active one (FALSE; a product without one: those of all
  // its descendants that have one). Activating a product without
  // representations, or whose representation is active, changes nothing;
  // with representations but no default name: a plain failure.
  static HRESULT SetActivateFlag(unsigned char bActivate, CATIProduct_var* pspIProductOnPsnNode);
  // Shows (TRUE) or hides (FALSE) the product through its visualisation
  // properties (source KDNPsnTreeUtilShow.cpp). A product already in that
  // state: success, nothing sent. Else, in this order: with the schema
  // setting "HideShowForceModified" "true" (any case) the document of the
  // root's reference is marked modified (a failure there is traced only),
  // the properties are written, a CATModifyVisProperties goes out through
  // the product's CATIModelEvents (its path in the editor of the document
  // that holds it) and the product is redrawn. A failure to find that
  // editor is handed on as it is; the state is written by then.
  static HRESULT SetShowFlag(unsigned char bShow, CATIProduct_var* pspIProductOnPsnNode);
  // The show states of the tree follow PDM: a product with a
  // product-structure PDM node is shown and its direct children (node
  // behaviours considered, stopping at archive roots) are treated the same
  // way; one without is hidden and nothing below it is visited. The first
  // failure ends the walk.
  static HRESULT UpdatePsnNodeShowStates(CATIProduct_var* pspIProductOnRootPsnNode);

  // ---- multishape nodes (source KDNPsnTreeUtilMultishape.cpp) ----
  // The CATIA file name for the node: a multishape node's original file name
  // (its multishape attribute "OF") when it has one, else the file name of
  // the product's document. A null output: "pusCatiaFileName != NULL".
  static HRESULT GetMultishapeCatiaFileName(const KDNIPsnNode_var& spIPsnNode, CATUnicodeString* pusCatiaFileName);
  // The CATIA part number for the node: a multishape node's original part
  // number ("OP") when it has one, else the node's own; *pbIsMultishapeNode
  // (may be null) tells whether the node is a multishape node.
  static HRESULT GetMultishapeCatiaPartNumber(const KDNIPsnNode_var& spIPsnNode, CATUnicodeString* pusCatiaPartNumber,
                                              unsigned char* pbIsMultishapeNode);
  // The part number ("MP") of the instance usInstanceName below the parent
  // as the multishape information of the parent's context records it, and
  // the context (each output may be null; "" first). A parent without
  // multishape information or a name it does not hold: success, the flag
  // FALSE and *pusCatiaPartNumber untouched.
  static HRESULT GetMultishapeCatiaPartNumberOfDeletedInstance(
      const KDNIPsnNode_var& spIPsnNodeOnParent, const CATUnicodeString& usInstanceName,
      CATUnicodeString* pusCatiaPartNumber, unsigned char* pbIsMultishapeNode, CATUnicodeString* pusContextPartNumber,
      CATUnicodeString* pusContextPdmKey, CATUnicodeString* pusContextPdmClass,
      CATUnicodeString* pusContextPdmKeyOnCad);
  // The nearest father of a multishape node that is none (fathers of special
  // behaviour passed over), with its PDM part (whose "KdnMultishapeInfo" must
  // not be empty) and PDM CAD object (each output may be null).
  static HRESULT GetMultishapeContext(const KDNIPsnNode_var& spIPsnNodeOnMultishape,
                                      KDNIPsnNode_var* pspIPsnNodeOnMultishapeContext,
                                      KDNIPdmObjNode_var* pspIPdmObjNodeOnContextPart,
                                      KDNIPdmObjNode_var* pspIPdmObjNodeOnContextCad);
  // Clears the updated-in-context mark of every node below the product (not
  // of the product itself); the first failure ends the walk.
  static HRESULT ResetMultishapeUpdatedInContextOnChildNodes(CATIProduct_var* pspIProduct);

 private:
  // The information node of the product node: for the context its PDM
  // part's multishape tree, for a multishape node the child of its father's
  // node keyed by its instance name; the context's identification into the
  // outputs given.
  static HRESULT GetMultishapeInfoDataStructure(const KDNIPsnNode_var& spIPsnNode,
                                                KDNIInfoNode_var* pspIInfoNodeOnRefNode,
                                                CATUnicodeString* pusContextPartNumber,
                                                CATUnicodeString* pusContextPdmKey,
                                                CATUnicodeString* pusContextPdmClass,
                                                CATUnicodeString* pusContextPdmKeyOnCad);

 public:
  // ---- instance names and cached data (source KDNPsnTreeUtilNames.cpp) ----
  // Whether a child of the parent (bSearchDirectChildren) or a child of a
  // "SkipNode" child (bSearchSkipNodeChildren) carries the instance name
  // (exact); the child that does in *pspIProductOnChild when given.
  static HRESULT InstanceNameInUse(const CATIProduct_var& spIProductOnParent, const CATUnicodeString& usInstanceName,
                                   unsigned char* pbInUse, CATIProduct_var* pspIProductOnChild,
                                   unsigned char bSearchDirectChildren, unsigned char bSearchSkipNodeChildren);
  // Renames the instance (in its parent's context) to the part of the name
  // after its last ":", records it as the original instance name and
  // redraws. An empty new name or a name CATIA refuses fails with the user
  // message "KDNMessageUtil.CouldNotSetInstanceName_1030"; an unchanged name
  // changes nothing. A failed read of the current name is thrown.
  static HRESULT SetInstanceName(const CATUnicodeString& usNewInstanceName, CATIProduct_var* pspIProductOnInstance);
  // Invalidates the data cached on the product's data (with
  // bIncludeAllChildNodes: on every descendant as well); usCaller is traced.
  static HRESULT InvalidateCacheInformation(CATIProduct_var* pspIProduct, unsigned char bIncludeAllChildNodes,
                                            const CATUnicodeString& usCaller);

  // ---- replacing shapes (source KDNPsnTreeUtilShapes.cpp) ----
  // Replaces the active shape representation of the product by the file at
  // usNewFilePath (of the document type usDocumentType), named usPartNumber,
  // and does the same for every other product of the session's windows with
  // that part number (the children of the windows' root products; each
  // reference once, the product's own not again). The new representation
  // becomes the default when the default was named usPartNumber. Without a
  // window layout (batch) only the product itself is treated. On each product
  // the new representation is added before the old one is removed: a failed
  // add leaves that product as it was; products treated before a failure stay
  // treated. Nothing is marked modified. A null product, an empty argument, a
  // product without CATIProductInSession or without an active representation,
  // or a failing representation call fails with the internal error.
  static HRESULT ReplaceDefaultShape(CATIProduct_var& spProduct, const CATUnicodeString& usPartNumber,
                                     const CATUnicodeString& usDocumentType, const CATUnicodeString& usNewFilePath);
  // ---- end of replacing shapes ----

  // ---- replacing products, copies for a replacement (source KDNPsnTreeUtilReplace.cpp) ----
  // Replaces the child (*pspIProductOnChild) of the parent by a new instance
  // of the document at usFilePathForReplace (spIProductOnNewChildNode null)
  // or of spIProductOnNewChildNode's reference, in the child's place (its
  // instance name and position); only this instance is replaced.
  // *pspIProductOnChild becomes the new child as the parent sees it. The new
  // child is marked "replaces" with the PDM key the old one stood for (when
  // there is one) and the parent's reference document is marked modified. A
  // replacement CATIA refuses fails ("spIAProductsOnParent->ReplaceComponent"
  // or "...->ReplaceProduct").
  static HRESULT ReplaceProduct(CATIProduct_var& spIProductOnParent, const CATUnicodeString& usFilePathForReplace,
                                CATIProduct_var* pspIProductOnChild, const CATIProduct_var& spIProductOnNewChildNode);
  // Copies the document of the existing node's reference (or the file at
  // *pusSourceFilePath) to usNewFileName in the exchange folder, opens it in
  // a new window, gives its root the part number usNewPartNumber, marks and
  // saves it; the root in *pspIProductOnNewNode. usNewFileName must be a
  // single path component. A file of that name in the exchange folder (other
  // than the source itself) is never written over: the user message
  // "KDNMessageUtil.CannotSaveInExMapExistingFile_1178" (file, folder), and
  // nothing is copied or opened.
  static HRESULT CopyFileAndOpenForReplace(const CATIProduct_var& spIProductOnExistingNode,
                                           const CATUnicodeString& usNewPartNumber,
                                           const CATUnicodeString& usNewFileName,
                                           CATIProduct_var* pspIProductOnNewNode,
                                           const CATUnicodeString* pusSourceFilePath);
  // Saves a document that was never stored in a folder into the exchange
  // folder. A document stored in a folder: nothing to do. A file of its name
  // already in the exchange folder is another document's: it is not taken
  // for this one nor written over; the user message
  // "KDNMessageUtil.CannotSaveInExMapExistingFile_1178" (file, folder).
  static HRESULT SaveInExMapIfNecessary(CATDocument* pDocumentInSession);
  // ---- end of replacing products ----

  // ---- user-defined property values and inertia (source KDNPsnTreeUtilUdpValues.cpp) ----
  // Whether the product's reference (loaded only when its document is dirty)
  // has a user-defined property whose short name (the part of its name after
  // the last "\") is usPropertyName, and its value text into *pusValue when
  // given. A reference that cannot be had or without user properties: FALSE.
  static HRESULT UserDefinedPropertyExists(const CATIProduct_var& spIProductOnPsnNode,
                                           const CATUnicodeString& usPropertyName, unsigned char* pbExists,
                                           CATUnicodeString* pusValue);
  // Gives the reference's user-defined property of that short name the value
  // (a property with that value already is left as it is), or creates a text
  // property of that name. *pbChanged (may be null) is only ever set TRUE,
  // when something was written. A write CATIA refuses, and a reference
  // without user properties, is a plain failure with a trace line; what was
  // written before stays.
  static HRESULT SetUserDefinedPropertyValue(const CATUnicodeString& usPropertyName,
                                             const CATUnicodeString& usNewValue,
                                             CATIProduct_var* pspIProductOnReference, unsigned char* pbChanged);
  // Writes the schema's user-defined properties ("userDefinedProperty") of
  // the reference: "CatiaLevel" always, the inertia values ("Mass",
  // "Volume", "Density", "Area", "CtrOfGravX/Y/Z", "%g") for a CATPart only.
  // Inertia that cannot be read is not written (never as zeros); an unknown
  // CATIA info is skipped with a trace line. The first failing write fails.
  static HRESULT UpdateUserDefinedPropertyValues(CATIProduct_var* pspIProductOnReference);
  // The inertia values of the reference's geometry; the seven single values
  // only where their pointer is given, the three arrays always. A read that
  // fails is a plain failure and the outputs stay as they were (no value is
  // made up). A null product or one without CATIInertia: an error.
  static HRESULT GetInertiaInformation(const CATIProduct_var& spIProductOnReference, double* pdMass,
                                       double* pdVolume, double* pdDensity, double* pdArea, double* pdCogX,
                                       double* pdCogY, double* pdCogZ, double* const pdInertiaMatrix,
                                       double* const pdPrincipalAxes, double* const pdPrincipalMoments);
  // Writes the PDM node's properties onto the reference of the product node
  // (loaded when it is not) and marks the reference's CATIA attributes as
  // checked, with the writing of standard properties switched on for that
  // time only (off again on every exit). The properties are compared and
  // written by the tree synchronisation (KDNSyncUtil::
  // CheckCatiaReferenceProperties). A null node, a null product or a failing
  // step is an error.
  static HRESULT SetPdmPropertiesToPsnNode(const KDNIPdmNode_var& spIPdmNode, CATIProduct_var* pspIProductOnPsnNode);
  // ---- end of user-defined property values ----

 public:
  // ==== attach and change detection (sources KDNPsnTreeUtilAttach*.cpp,
  // KDNPsnTreeUtilChanges*.cpp, KDNPsnTreeUtilChecks*.cpp) ====
  // ---- changed CATIA properties (source KDNPsnTreeUtilChanges.cpp) ----
  // The records of what an update sends for the product: the record of the
  // node itself (reference properties, then bounding box, then user-defined
  // properties merged in that order, a later value replacing an earlier one
  // of the same name) when it holds a change, then one record per changed
  // direct child instance, appended to the list (never emptied). The bounding
  // box is compared only with bPsnNodeIsModified and
  // bIncludeCadToPdmProperties. *pbPdmToCadPropertyChanged (may be null) is
  // only ever set to TRUE, by a server-mastered property that differs in
  // CATIA: the caller initialises it and may collect it over many products.
  // With bResetCadPartNumberIfChanged a part number that differs from PDM is
  // written back into CATIA; without, the reference record of that node is
  // dropped. The table is handed on and not read. A null product:
  // "spIProduct"; a null list: "pChangedCatiaPropertiesList != NULL"; a
  // failed comparison: "GetChangedCatiaProperties" (nothing appended).
  static HRESULT CollectChangedCatiaProperties(const CATIProduct_var& spIProduct, unsigned char bPsnNodeIsModified,
                                               CATListValKDNChangedCatiaPropertiesInfo* pChangedCatiaPropertiesList,
                                               unsigned char* pbPdmToCadPropertyChanged,
                                               unsigned char bResetCadPartNumberIfChanged,
                                               unsigned char bIncludeCadToPdmProperties,
                                               CATHashTabKDNHashTableNvSetValue* pNvSetHashTable);
  // The separate records: the reference's, the children's instances', the
  // bounding box's and the user-defined properties'.
  static HRESULT GetChangedCatiaProperties(const CATIProduct_var& spIProduct, unsigned char bPsnNodeIsModified,
                                           KDNChangedCatiaPropertiesInfo* pChangedRefCatPropsOfProdStrucNode,
                                           CATListValKDNChangedCatiaPropertiesInfo* pChangedInstCatPropsOfChildProdStrucNodes,
                                           KDNChangedCatiaPropertiesInfo* pChangedBoundingBoxProps,
                                           KDNChangedCatiaPropertiesInfo* pChangedUserDefProps,
                                           unsigned char* pbPdmToCadPropertyChanged,
                                           unsigned char bResetCadPartNumberIfChanged,
                                           unsigned char bIncludeCadToPdmProperties,
                                           const CATHashTabKDNHashTableNvSetValue* pNvSetHashTable);
  // The node's own instance properties, its reference properties and (when
  // the record is given) its user-defined properties; no box, no children.
  static HRESULT GetChangedCatiaProperties(const CATIProduct_var& spIProductOnPsnNode,
                                           KDNChangedCatiaPropertiesInfo* pChangedInstCatPropsOfProdStrucNode,
                                           KDNChangedCatiaPropertiesInfo* pChangedRefCatPropsOfProdStrucNode,
                                           KDNChangedCatiaPropertiesInfo* pChangedUserDefProps);
  // One record per direct child whose instance properties changed, each
  // ending with the child's instance name.
  static HRESULT GetChangedInstancePropertiesOfChildNodes(
      const CATIProduct_var& spIProductOnPsnNode, CATListValKDNChangedCatiaPropertiesInfo* pChangedCatPropsOfChildProdStrucNodes,
      unsigned char bIncludeCadToPdmProperties, const CATHashTabKDNHashTableNvSetValue* pNvSetHashTable);
  // The instance description and (with both flags) the activate-in-BOM state
  // against the instance's PDM relation. The state is compared as a boolean
  // ("1", "true", "TRUE" against "0", "false", "FALSE"; another PDM text
  // counts as different) and recorded as "true" or "false". For a relation
  // standing for several instances the instance's own braced value is
  // compared (an instance whose name is not among the relation's names:
  // "InstanceIndex != 0"; a value with fewer pieces compares as empty).
  static HRESULT GetChangedInstanceProperties(const CATIProduct_var& spIProductOnPsnNode,
                                              KDNChangedCatiaPropertiesInfo* pChangedCatPropsOfProdStrucNode,
                                              unsigned char bIncludeCadToPdmProperties,
                                              unsigned char bInstActivateBomPropertySet,
                                              const CATHashTabKDNHashTableNvSetValue* pNvSetHashTable,
                                              const CATIProduct_var* pspIProductOnParent);
  // The reference properties (and, for a CATPart, the inertia values) against
  // the product's PDM product-structure node; no such node: nothing.
  static HRESULT GetChangedReferenceProperties(const CATIProduct_var& spIProductOnPsnNode,
                                               KDNChangedCatiaPropertiesInfo* pChangedCatPropsOfProdStrucNode,
                                               unsigned char bLoadIfNotLoaded, unsigned char* pbPdmToCadPropertyChanged,
                                               unsigned char bResetCadPartNumberIfChanged,
                                               unsigned char bIncludeCadToPdmProperties);
  // Nomenclature, definition, revision and reference description by the
  // direction of their KdnInfo entry ("" sent, "CadToPdm" sent with
  // bIncludeCadToPdmProperties, another direction raises the flag), then the
  // part number (reset in CATIA, or the record emptied; the caller's flag is
  // left alone then).
  static HRESULT GetChangedReferenceAttributes(const KDNIPdmNode_var& spIPdmNode,
                                               const CATIPrdProperties_var& spPrdPropertiesOnRef,
                                               const CATIProduct_var& spIProductOnReference,
                                               KDNChangedCatiaPropertiesInfo* pChangedCatPropsOfProdStrucNode,
                                               unsigned char* pbPdmToCadPropertyChanged,
                                               unsigned char bResetCadPartNumberIfChanged,
                                               unsigned char bIncludeCadToPdmProperties);
  // ---- user-defined properties, bounding box, inertia (source KDNPsnTreeUtilChangesUdp.cpp) ----
  // Whether the reference carries the schema's standard-part property
  // ("standardPartUserDefPropAttribute") with the value "1", "true" or "TRUE".
  static HRESULT ContainsStandardPartUserDefPropAttribute(const CATIProduct_var& spIProduct,
                                                          unsigned char* pbContainsAttribute);
  // The short names and values of all user-defined properties of the
  // reference, appended in collection order (a reference not loaded: none).
  static HRESULT GetAllUserDefinedProperties(const CATIProduct_var& spIProductOnPsnNode,
                                             CATListValCATUnicodeString* pPropertyNames,
                                             CATListValCATUnicodeString* pPropertyValues);
  // The same as three list texts (display names, names, values).
  static HRESULT GetAllUserDefinedProperties(const CATIProduct_var& spIProductOnPsnNode,
                                             KDNChangedCatiaPropertiesInfo* pAllUserDefProps);
  // The box of the product's model, measured in the first window of the
  // product's own document (the current window when no window shows it).
  // A box that cannot be measured is a plain failure with the box left as it
  // was. A reference that cannot be had: S_OK, box untouched.
  static HRESULT GetBoundingBox(const CATIProduct_var& spIProductOnPsnNode, unsigned char bLoadIfNotLoaded,
                                CATMathBox* pMathBox);
  // The six box limits ("%.16e") when the measured box differs from the PDM
  // box by more than 1e-7 on a limit (or PDM has none). A box that cannot be
  // measured is a plain failure and nothing is written: no invented values.
  static HRESULT GetChangedBoundingBoxProperties(const CATIProduct_var& spIProductOnPsnNode,
                                                 KDNChangedCatiaPropertiesInfo* pChangedProps,
                                                 unsigned char bLoadIfNotLoaded);
  // The inertia values the session's "CadInertiaAttributes" names ("%g"),
  // each only when it differs from the KdnInfo entry of the same name on the
  // PDM node (read as "%g" numbers; a missing entry differs). Values that
  // cannot be read are left out (never sent as zeros); an unknown name is
  // skipped with a trace line.
  static HRESULT GetChangedInertiaAttributes(const KDNIPdmNode_var& spIPdmNode, const CATIProduct_var& spIProduct,
                                             KDNChangedCatiaPropertiesInfo* pChangedCatPropsOfProdStrucNode);
  // The user-defined properties whose CATIA value differs from the PDM value
  // by their update direction, as three list texts.
  static HRESULT GetChangedUserDefinedProperties(const CATIProduct_var& spIProductOnPsnNode,
                                                 KDNChangedCatiaPropertiesInfo* pChangedUserDefProps,
                                                 unsigned char* pbPdmToCadPropertyChanged,
                                                 unsigned char bIncludeCadToPdmProperties);
  // ---- attaching children (source KDNPsnTreeUtilAttach.cpp) ----
  // Puts a child of the document type (CATProduct, CATPart, or a shape type:
  // cgr, model, the configured generic shapes) and part number under the
  // parent's reference, or in place of *pspIProductToReplace, and hands out
  // the new instance. The child comes from the session when its part number
  // is open there, else (bCreateNew) from a new document, else from its file
  // (usDirectory, or the exchange folder; the name usFileName or part
  // number, ".", type). A file that cannot be opened gives a new empty
  // component, named in the warning "CouldNotAttachPsnNodeFromFile_1097" of
  // the information list and marked ignored at update (the load registry's
  // reference mark), so that no update uploads it; only when that component
  // cannot be made either, the error "FileCannotBeOpened_1018". A new node
  // whose file is already in the exchange folder is attached from that file
  // (warning "FileAlreadyExistsInExMapError_1077"), never replaced. A parent
  // that is no CATProduct (without bNoProductCheck) and a child whose part
  // number is its parent's are refused with a warning (plain failure);
  // another type is a plain failure that changes nothing. A name that is not
  // a single path component is refused. Marks the parent's reference document
  // and those above it modified and sets "CreatedAtLoad" of the child.
  static HRESULT AttachPsnNode(const CATUnicodeString& usCatiaDocTypeOfChildNode,
                               const CATUnicodeString& usCatiaPartNumberOfChildNode, const CATUnicodeString& usFileName,
                               unsigned char bNoProductCheck, CATIProduct_var* pspIProductOnParentPsnNode,
                               CATIProduct_var* pspIProductOnNewChildPsnNode, unsigned char bCreateNew,
                               const CATUnicodeString& usDirectory, CATIProduct_var* pspIProductToReplace);
  // ---- object tables and 2D CATProduct checks (source KDNPsnTreeUtilChecks.cpp) ----
  // Whether the part number (the reference's own when *pusPartNumber comes
  // empty: it is filled in; an instance then fails) is a key of the table.
  static HRESULT CheckIfExistsInObjHashtable(const CATIProduct_var& spIProductOnReference,
                                             const CATHashTabKDNHashTableCatBaseUnknownValue& ObjHashtable,
                                             unsigned char* pbExists, CATUnicodeString& usPartNumber);
  // Stores the reference under its part number unless that is a key already.
  static HRESULT SetAdd(const CATIProduct_var& spIProductOnReference,
                        CATHashTabKDNHashTableCatBaseUnknownValue* pObjHashtable);
  // Appends every product below the root (not the root) with the part
  // number (exact), in reverse order of CATIA's list of all descendants.
  static HRESULT FindInstancesOfProduct(const CATUnicodeString& usPartNumber, const CATIProduct_var& spProductOnRoot,
                                        CATListValCATBaseUnknown_var* pListOfProducts);
  // Whether the product's father (special fathers passed over) is marked a 2D
  // CATProduct in the load registry; FALSE when 2D CATProducts are not used.
  static HRESULT FatherIs2DCatProduct(const CATIProduct_var& spIProduct, unsigned char* pbFatherIs2DCatProduct);
  // Matches the 2D CATProduct's children not known to PDM, by instance name,
  // with the children of the BOM parts open in the session (table refilled:
  // name to the matching instances, in session order); warns about names
  // without a match and names matched more than once. Linear in the children
  // and the session's BOM children (each BOM part's children read once).
  static HRESULT CheckFor2DCatProductChildInstanceNamesAndPrompt(
      const CATIProduct_var& spIProductOn2DCatProd, CATHashTabKDNHashTableCatBaseUnknownListValue* pBomInstancesFor2DCatPrdHt);
  // ---- data of the update process check (source KDNPsnTreeUtilChecks.cpp) ----
  // "CatiaPartNumber", "CatiaFileName", "CatiaFileType", "CatiaFileIsModified"
  // of the product (of its reference for CATPart and CATProduct nodes), each
  // overwriting; with bWithPdmNodeData the values of its CATIA-file PDM node.
  static HRESULT ExportDataForPdmUpdateProcessCheck(const CATIProduct_var& spIProduct,
                                                    CATHashTabKDNHashTableStringValue* pDataForCheckHt,
                                                    unsigned char bWithPdmNodeData);

 private:
  // The check of one update node and of one product node with its PDM node.
  static HRESULT CheckPsnNodeConsistency(const CATUnicodeString& usCheckName, const CATUnicodeString& usCalledAtCheckPoint,
                                         const KDNHashTableNvSetValue* pCheckOptions, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                         const KDNPsnNodeForUpdate& PsnNodeForUpdate);
  static HRESULT CheckPsnNodeConsistency(const CATUnicodeString& usCheckName, const CATUnicodeString& usCalledAtCheckPoint,
                                         const KDNHashTableNvSetValue* pCheckOptions, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                         const CATIProduct_var& spIProduct, const KDNIPdmNode_var& spIPdmNode,
                                         unsigned char* pbIsConsistent, CATUnicodeString* pusInconsistencyNlsDescription);
  // The two comparisons: they only ever clear the flag and set the
  // description (catalogue "KDNUserMessages").
  static HRESULT DoCatiaFileNameEqPdmFileNameCheck(
      const CATUnicodeString& usPartNumber, const CATUnicodeString& usCatiaFileName, const CATUnicodeString& usPdmFileName,
      const CATUnicodeString& usHasFile, const CATUnicodeString& usPrevGenFileName,
      const CATUnicodeString& usPrevGenPartNumber, const CATUnicodeString& usPrevGenVersion,
      const KDNHashTableNvSetValue* pCheckOptions, const KDNIPdmUpdCtx_var& spIPdmUpdCtx, unsigned char* pbIsConsistent,
      CATUnicodeString* pusInconsistencyNlsDescription);
  static HRESULT DoCatiaPartNumberEqFileNameCheck(
      const CATUnicodeString& usPartNumber, const CATUnicodeString& usCatiaFileName, const CATUnicodeString& usPdmFileName,
      const CATUnicodeString& usHasFile, const CATUnicodeString& usPrevGenFileName,
      const CATUnicodeString& usPrevGenPartNumber, const CATUnicodeString& usPrevGenVersion,
      const KDNHashTableNvSetValue* pCheckOptions, const KDNIPdmUpdCtx_var& spIPdmUpdCtx, unsigned char* pbIsConsistent,
      CATUnicodeString* pusInconsistencyNlsDescription);
  // "PromptStyle-<check point>", else "PromptStyle" ("" without options).
  static CATUnicodeString GetPromptStyle(const KDNHashTableNvSetValue* pCheckOptions,
                                         const CATUnicodeString& usCalledAtCheckPoint);
  static HRESULT RepairPsnNodeConsistency(const CATIProduct_var& spIProduct, const CATUnicodeString& usPdmPartNumber,
                                          const CATUnicodeString& usPdmFileName,
                                          const CATUnicodeString& usPrevGenPartNumber,
                                          const CATUnicodeString& usPrevGenFileName, const unsigned char& bIsInstance);
  // CATIA's automation call that creates a new component document of the
  // type and part number in the collection; the new product is the caller's.
  static HRESULT AddNewComponent(const CATIAProducts_var& spIAProducts, const CATUnicodeString& usCatiaDocTypeOfChildNode,
                                 const CATUnicodeString& usCatiaPartNumberOfChildNode,
                                 CATIAProduct** ppIAProductOnNewPsnNode);

 public:
  // ---- consistency checks and repair (source KDNPsnTreeUtilChecksConsistency.cpp) ----
  // Runs the check ("CatiaFileNameEqPdmFileName": the document's file name is
  // the PDM (or previous generation's) file name; "CatiaPartNumberEqFileName":
  // the reference part number is the file name without extension; another
  // name passes) over the update nodes, in the table's order, with the
  // options of pCheckOptions ("IfFileNamePrefixEq", "ExcludeContext",
  // "AddMessage", "PromptStyle-<check point>", "PromptStyle"). Nodes without
  // a reference or a PDM file node, and files other than CATPart and
  // CATProduct, are not checked. With the schema's "RepairInconsistentFile"
  // "true" a file PDM holds is repaired: the part number is set and the
  // document saved under the PDM file name in the exchange folder. A file of
  // that name already there (another document's) is never overwritten: the
  // repair is refused with the warning
  // "KDNMessageUtil.FileAlreadyExistsInExMapError_1077" and the node stays
  // inconsistent. The first node that fails (a "No" to "YesNo", the style
  // "Error") ends the walk with its failure.
  static HRESULT CheckPsnNodeConsistency(const CATUnicodeString& usCheckName, const CATUnicodeString& usCalledAtCheckPoint,
                                         const KDNHashTableNvSetValue* pCheckOptions, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                         const CATHashTabKDNHashTablePsnNodeForUpdateValue& PsnNodesForUpdate);
  // ==== end of attach and change detection ====
};

#endif
