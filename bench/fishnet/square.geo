// A square of side 1000 meshed as a transfinite grid of quadrilaterals: N points on every side,
// N^2 nodes. gmsh -2 -format msh2 -setnumber N 1001 square.geo -o square.msh
DefineConstant[ N = {1001, Name "Points per side"} ];
Point(1) = {0, 0, 0};
Point(2) = {1000, 0, 0};
Point(3) = {1000, 1000, 0};
Point(4) = {0, 1000, 0};
Line(1) = {1, 2};
Line(2) = {2, 3};
Line(3) = {3, 4};
Line(4) = {4, 1};
Curve Loop(1) = {1, 2, 3, 4};
Plane Surface(1) = {1};
Transfinite Curve {1, 2, 3, 4} = N;
Transfinite Surface {1};
Recombine Surface {1};
Mesh.Binary = 0;
