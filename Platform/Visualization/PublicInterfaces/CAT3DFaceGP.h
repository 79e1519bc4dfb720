#ifndef CAT3DFaceGP_h
#define CAT3DFaceGP_h
// Graphic primitives of faces: a vertex array (x, y, z per vertex), normals,
// and the ways the vertices make triangles: single triangles, strips and
// fans. Indices are positions of a vertex's x in the vertex array (its y and
// z follow). The primitive keeps copies of the arrays given to it and hands
// out pointers into them; arrays left empty are handed out as null.

#include <vector>

class CAT3DFaceGP {
 public:
  CAT3DFaceGP() = default;
  virtual ~CAT3DFaceGP() = default;

  std::vector<float> vertices;
  std::vector<float> normals;
  std::vector<int> triangles;     // 3 indices per triangle
  std::vector<int> strips;        // the strips' indices one after the other
  std::vector<int> stripCounts;   // vertices of each strip
  std::vector<int> fans;
  std::vector<int> fanCounts;

  // The face's geometry in the order of the platform's accessor: a type
  // (always 0 here), vertices and their size in floats, normals and their
  // size, triangle indices and the number of triangles, strip indices, the
  // number of strips and the vertices of each strip, fan indices, the number
  // of fans and the vertices of each fan.
  void Get(int* oType, const float** oVertices, int* oVerticesSize, const float** oNormals, int* oNormalsSize,
           const int** oTriangles, int* oNbTriangles, const int** oStrips, int* oNbStrips,
           const int** oVerticesPerStrip, const int** oFans, int* oNbFans, const int** oVerticesPerFan) const;
};

// A planar face.
class CAT3DPlanarFaceGP : public CAT3DFaceGP {};

#endif
