#ifndef KDNThumbnailUtil_h
#define KDNThumbnailUtil_h
// Thumbnails of documents for the PDM server's preview: a JPEG picture next to
// the document's file, named by its storage name followed by "_thumb.jpg"
// (Bracket.CATPart gives Bracket.CATPart_thumb.jpg in the same folder).
//
// A drawing ("CATDrawing") is pictured by its active sheet, every other
// document by its 3D representation: the document itself for "cgr", its first
// root object for "CATProduct", the part of its root container for
// "CATPart", its root container for "model"; other types have none. The
// representation is that object's 3D visualisation (CATI3DGeoVisu), pictured
// at 150 by 150 pixels off screen; a drawing's sheet is its 2D visualisation
// (CATI2DGeoVisu), pictured the same way.
//
// CreateThumbnail fails only for a null document ("pOpenedDoc != NULL") and a
// document without a type ("usDocType != \"\""), both internal assertion
// errors; whatever keeps a picture from being written leaves none and
// succeeds, so that an update never stops for a thumbnail.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class CAT3DRep;
class CATDocument;
class CATRep;

class KDNThumbnailUtil {
 public:
  static HRESULT CreateThumbnail(CATDocument* pOpenedDoc);

 private:
  // The 3D representation that pictures the document of that type; null when
  // there is none.
  static CAT3DRep* Get3DRepFromDoc(CATDocument* pOpenedDoc, const CATUnicodeString& usDocType);
  // The 2D representation of the drawing document's active sheet; null when
  // there is none.
  static CATRep* Get2DRepFromDrawing(CATDocument* pOpenedDoc);

  KDNThumbnailUtil() = delete;
};

#endif
