#pragma once

// Every outside service is reached through a seam: the product uses the service's real
// implementation, and a test may put a recorder in its place for a while.
//
//   Seam<Printers>::get().count();            // the service in use
//   Seam<Printers>::replace(&recorder);        // a test's recorder; nullptr puts the real one back
//
// Each service class provides `static Service &real();`.
template <class Service>
class Seam {
public:
    static Service &get() { return s_replacement ? *s_replacement : Service::real(); }
    static void replace(Service *replacement) { s_replacement = replacement; }

private:
    static inline Service *s_replacement = nullptr;
};

// Puts a replacement in for the life of a scope (tests).
template <class Service>
class ScopedSeam {
public:
    explicit ScopedSeam(Service *replacement) { Seam<Service>::replace(replacement); }
    ~ScopedSeam() { Seam<Service>::replace(nullptr); }
    ScopedSeam(const ScopedSeam &) = delete;
    ScopedSeam &operator=(const ScopedSeam &) = delete;
};
