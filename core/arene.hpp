#pragma once
// Memory for the large structures of an analysis: blocks that ask for huge pages, and an
// arena of elements that never move.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace vortanel {

// At least `octets` bytes (rounded up to whole huge pages from one on, and `octets`
// updated), to be freed with std::free. Large blocks ask for huge pages: first-touch
// page faults cost more than filling them.
inline void* AlloueGrand(size_t& octets) {
  constexpr size_t Page = size_t(2) << 20;
  void* q = nullptr;
  if (octets >= Page) {
    octets = (octets + Page - 1) / Page * Page;
    q = std::aligned_alloc(Page, octets);
#ifdef __linux__
    if (q) madvise(q, octets, MADV_HUGEPAGE);
#endif
  } else {
    q = std::malloc(octets);
  }
  if (!q) throw std::bad_alloc();
  return q;
}

// Elements made one at a time at the end and destroyed all together, that never move:
// blocks doubling in size up to 64 Ki elements, instead of a small block per few
// elements.
template <class T>
class TArene {
public:
  TArene() = default;
  TArene(const TArene&) = delete;
  TArene& operator=(const TArene&) = delete;
  TArene(TArene&& o) noexcept
      : blocs_(std::exchange(o.blocs_, {})), taille_(std::exchange(o.taille_, 0)),
        dansDernier_(std::exchange(o.dansDernier_, 0)) {}
  TArene& operator=(TArene&& o) noexcept {
    if (this != &o) {
      clear();
      blocs_ = std::exchange(o.blocs_, {});
      taille_ = std::exchange(o.taille_, 0);
      dansDernier_ = std::exchange(o.dansDernier_, 0);
    }
    return *this;
  }
  ~TArene() { clear(); }

  T& emplace_back() {
    if (blocs_.empty() || dansDernier_ == blocs_.back().capacite) {
      size_t n = blocs_.empty() ? Premier : std::min(2 * blocs_.back().capacite, Dernier);
      size_t octets = n * sizeof(T);
      T* p = static_cast<T*>(AlloueGrand(octets));
      blocs_.push_back({p, octets / sizeof(T)});
      dansDernier_ = 0;
    }
    T* x = new (blocs_.back().p + dansDernier_) T();
    ++dansDernier_;
    ++taille_;
    return *x;
  }

  size_t size() const { return taille_; }
  bool empty() const { return taille_ == 0; }

  void clear() {
    for (size_t b = 0; b < blocs_.size(); ++b) {
      const size_t n = b + 1 == blocs_.size() ? dansDernier_ : blocs_[b].capacite;
      std::destroy_n(blocs_[b].p, n);
      std::free(blocs_[b].p);
    }
    blocs_.clear();
    taille_ = dansDernier_ = 0;
  }

  template <class U>
  class Iterateur {
  public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    Iterateur() = default;
    Iterateur(const TArene* a, size_t b, size_t i) : a_(a), b_(b), i_(i) {}
    U& operator*() const { return a_->blocs_[b_].p[i_]; }
    U* operator->() const { return &**this; }
    Iterateur& operator++() {
      if (++i_ == a_->blocs_[b_].capacite && b_ + 1 < a_->blocs_.size()) {
        ++b_;
        i_ = 0;
      }
      return *this;
    }
    Iterateur operator++(int) {
      Iterateur x = *this;
      ++*this;
      return x;
    }
    bool operator==(const Iterateur& o) const { return b_ == o.b_ && i_ == o.i_; }

  private:
    const TArene* a_ = nullptr;
    size_t b_ = 0, i_ = 0;
  };
  using iterator = Iterateur<T>;
  using const_iterator = Iterateur<const T>;

  iterator begin() { return {this, 0, 0}; }
  iterator end() { return {this, Fin(), dansDernier_}; }
  const_iterator begin() const { return {this, 0, 0}; }
  const_iterator end() const { return {this, Fin(), dansDernier_}; }

private:
  static constexpr size_t Premier = 64, Dernier = size_t(1) << 16;
  struct Bloc {
    T* p;
    size_t capacite;
  };
  // The last block's place (0 when there is none: begin() == end()).
  size_t Fin() const { return blocs_.empty() ? 0 : blocs_.size() - 1; }

  std::vector<Bloc> blocs_;
  size_t taille_ = 0, dansDernier_ = 0;
};

} // namespace vortanel
