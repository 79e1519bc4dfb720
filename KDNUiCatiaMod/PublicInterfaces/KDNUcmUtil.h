#ifndef KDNUcmUtil_h
#define KDNUcmUtil_h
// The icon masks of CATIA's product tree: image files named by the mask name
// and ".bmp", found along the folders of "CATGraphicPath" under
// "icons/normal/", then "icons/", then directly in a folder.
//
// A mask name is searched once per session: the full path of a file found,
// and a name found nowhere, are kept until the library is unloaded, so that a
// tree refresh searches no folder for a name it met before. A name that
// would not stay one file name (a separator, "." or "..", a control
// character: CATPathUtil.h) is never searched and lays no mask.
//
// Main thread only (CATIA's navigator and the editor's notifications).

#include "CATIGraphNode.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNUcmUtil {
 public:
  // Lays the named mask over the node's icon at (iX, iY) with iMode. A null
  // node fails ("NoInterfaceERR_1002"); an empty name, or a mask whose file
  // is not found, adds nothing and succeeds.
  static HRESULT AddIconMask(const CATIGraphNode_var& spIGraphNode, const CATUnicodeString& usMaskName, int iX,
                             int iY, int iMode);
  // The full path of the mask's file, searched as above (no cache); the path
  // is left unchanged when no file is found, which is no failure. A null
  // output fails ("AssertionFailedERR_1003").
  static HRESULT GetIconMaskPath(const CATUnicodeString& usMaskName, CATUnicodeString* pusMaskFullPath);
};

#endif
