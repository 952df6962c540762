/// The sorting jar's rules, without the screen: how many things of each kind wait, which picture
/// each shows, and what a sign says.
#pragma once

#include <functional>
#include <string>

namespace tesslo::SortingJar {

inline constexpr int kMostOfOneKind = 10;

struct JarCounts {
  int left = 0;
  int right = 0;
  int Total() const { return left + right; }
};

/// Gives a whole number from `min` up to but not including `max`, as Random::Int does.
using Draw = std::function<int(int min, int max)>;

/// One side 1 to 10, the other 1 to what is left of 10 (1 beside a 10), then swapped half the
/// time; so 2 to 11 things in all.
JarCounts DrawCounts(const Draw& draw);

/// The picture of the `index`th thing of a kind that has `count`: the first half shows the
/// second picture, the rest the first, so that one thing alone shows the first.
int PictureVariant(int index, int count);

/// A sign's title: the name, made plural for more than one.
std::string SignTitle(const std::string& name, int count);

}  // namespace tesslo::SortingJar
