#pragma once

// Plane computational geometry over arrays with an explicit count: measures,
// centroids, second moments, convex hulls, and inscribed and enclosing
// circles. No function throws or allocates memory the caller sees; input a
// function cannot handle answers false (or 0).
//
// Orientation: a polygon runs in the positive orientation when its signed
// area is positive (counter-clockwise with y up).

struct Vector2d {
    double x = 0.0;
    double y = 0.0;

    Vector2d() = default;
    Vector2d(double px, double py) : x(px), y(py) {}

    double length() const;
    // Scales the vector in place to length d; a zero vector stays zero.
    Vector2d& norm(double d = 1.0);
};

Vector2d operator+(const Vector2d& a, const Vector2d& b);
Vector2d operator-(const Vector2d& a, const Vector2d& b);
Vector2d operator-(const Vector2d& a);
Vector2d operator*(const Vector2d& a, double k);
Vector2d operator*(double k, const Vector2d& a);
Vector2d operator/(const Vector2d& a, double k);
bool operator==(const Vector2d& a, const Vector2d& b);
bool operator!=(const Vector2d& a, const Vector2d& b);

// A line as unit normal (a, b) and offset c: the points with
// a * x + b * y + c = 0. The line from p to q has its negative side on the
// left of the direction p -> q, so the interior of a polygon in the positive
// orientation is where the lines of all its edges are negative.
struct Line2 {
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;

    Line2() = default;
    // The line through p and q; for p = q the normal is (1, 0).
    Line2(const Vector2d& p, const Vector2d& q);

    // The foot of the perpendicular from p.
    Vector2d project(const Vector2d& p) const;
};

Line2 operator-(const Line2& l);
// False for parallel lines; otherwise p is the crossing point.
bool intersection(const Line2& l1, const Line2& l2, Vector2d& p);

struct Segment2d {
    Vector2d a;
    Vector2d b;
};

double length(const Segment2d& s);

// The affine map x' = m11 * x + m12 * y + tx, y' = m21 * x + m22 * y + ty;
// the identity by default.
struct Similar2d {
    double m11 = 1.0;
    double m12 = 0.0;
    double m21 = 0.0;
    double m22 = 1.0;
    double tx = 0.0;
    double ty = 0.0;

    // Turns the map's result by `a` radians about the origin.
    Similar2d& rotateRadian(double a);
    Similar2d& rotateDegree(double d);
};

// The map that applies b first and then a.
Similar2d operator*(const Similar2d& a, const Similar2d& b);
// The inverse map. A map with determinant 0 has none: callers must not
// invert a degenerate map.
Similar2d operator~(const Similar2d& m);
// Applies the map to n points; `in` and `out` may be the same array.
void transform(unsigned int n, const Vector2d* in, const Similar2d& map, Vector2d* out);

// --- Measures (the polygon is closed from the last point to the first) ---

// The shoelace sum (twice the signed area); 0 for n < 3.
double tempArea2(unsigned int n, const Vector2d* points);
// The signed area; 0 for n < 3.
double area(unsigned int n, const Vector2d* points);
// The sum of the edge lengths including the closing edge; 0 for n < 2.
double perimeter(unsigned int n, const Vector2d* points);
// The turning number of the closed polygon: 1 for a simple polygon in the
// positive orientation, -1 in the negative; 0 for n < 3.
int loopNumber(unsigned int n, const Vector2d* points);
// The squared distance from q to the polygon (n >= 3), the segment (n = 2)
// or the point (n = 1); for a polygon negative when q lies inside in the
// positive orientation (outside in the negative). `index` is the nearest
// vertex, or the start vertex of the nearest edge when `onEdge` is set.
// False for n = 0.
bool tempDist2(unsigned int n, const Vector2d* points, const Vector2d& q, double& d2, unsigned int& index,
               bool& onEdge);
// The same as a distance (signed like tempDist2).
bool distance(unsigned int n, const Vector2d* points, const Vector2d& q, double& d, unsigned int& index,
              bool& onEdge);

// --- Centroids (false when undefined, the output then unchanged) ---

bool centerPnt(unsigned int n, const Vector2d* points, Vector2d& c);
bool centerPnt(unsigned int n, const Vector2d* points, const double* weights, Vector2d& c);
// The centroid of the polygon's area, in either orientation; false for n < 3
// or zero area.
bool centerPlg(unsigned int n, const Vector2d* points, Vector2d& c);
// The centroid of segments weighted by their lengths.
bool centerSgm(unsigned int n, const Segment2d* segments, Vector2d& c);

// --- Second moments ---

// Second moments about a line (the sum or integral of the squared line
// value).
double momentum2pnt(unsigned int n, const Vector2d* points, const Line2& line);
double momentum2pnt(unsigned int n, const Vector2d* points, const double* weights, const Line2& line);
double momentum2plg(unsigned int n, const Vector2d* points, const Line2& line);
double momentum2sgm(unsigned int n, const Segment2d* segments, const Line2& line);

// The principal axes of the symmetric matrix [p, q; q, r]: m1 <= m2 with
// unit directions u1 and u2, u1 = u2 turned by a quarter turn.
void solve(double p, double q, double r, double& m1, Vector2d& u1, double& m2, Vector2d& u2);

// The centroid c and the principal second moments about axes through it
// (m1 <= m2, unit axis directions u1 and u2); false when the centroid is
// undefined.
bool momentum2pnt(unsigned int n, const Vector2d* points, Vector2d& c, double& m1, Vector2d& u1, double& m2,
                  Vector2d& u2);
bool momentum2pnt(unsigned int n, const Vector2d* points, const double* weights, Vector2d& c, double& m1,
                  Vector2d& u1, double& m2, Vector2d& u2);
bool momentum2plg(unsigned int n, const Vector2d* points, Vector2d& c, double& m1, Vector2d& u1, double& m2,
                  Vector2d& u2);
bool momentum2sgm(unsigned int n, const Segment2d* segments, Vector2d& c, double& m1, Vector2d& u1, double& m2,
                  Vector2d& u2);

// --- Hulls and polygons ---

// Convex hull by gift wrapping, in place: answers the hull size h and leaves
// the hull vertices in order in the first h entries.
unsigned int convexMN(unsigned int n, Vector2d* points);
// Convex hull by the monotone chain, in the positive orientation, as
// indices into the input or as copied points (room for n entries); 0 for
// n = 0.
unsigned int convexNlogN(unsigned int n, const Vector2d* points, unsigned int* indices);
unsigned int convexNlogN(unsigned int n, const Vector2d* points, Vector2d* hull);
// The convex hull of a simple polygon given with its vertices in order, by
// one walk around it (room for n entries).
unsigned int convexPolygon(unsigned int n, const Vector2d* points, unsigned int* indices);
unsigned int convexPolygon(unsigned int n, const Vector2d* points, Vector2d* hull);
// The largest distance between two vertices of a convex polygon given in
// order; 0 for n < 2.
double convexPolygonDiameter(unsigned int n, const Vector2d* points);

// --- Circles ---

// The circle through three points (r2 the squared radius); false for
// collinear points.
bool getCircle(const Vector2d& p1, const Vector2d& p2, const Vector2d& p3, Vector2d& c, double& r2);
// The smallest circle enclosing n points (r2 the squared radius); false for
// n < 1.
bool minCircle(unsigned int n, const Vector2d* points, Vector2d& c, double& r2);
// The largest circle inside a convex polygon in the positive orientation,
// given by its edge lines in order or by its vertices (r the radius).
bool maxCircle_NlogN(unsigned int n, const Line2* lines, Vector2d& c, double& r);
bool maxCircle_NlogN(unsigned int n, const Vector2d* points, Vector2d& c, double& r);
bool maxCircleInConvexPolygon(unsigned int n, const Line2* lines, Vector2d& c, double& r);
bool maxCircleInConvexPolygon(unsigned int n, const Vector2d* points, Vector2d& c, double& r);
// The largest circle inside a simple polygon in the positive orientation
// (O(n^4), for small polygons).
bool maxCircleInPolygonN4(unsigned int n, const Vector2d* points, Vector2d& c, double& r);
