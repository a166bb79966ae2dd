// Marks a function that keeps a frame of its own on DOS. The DOS programs
// are optimised whole when they are linked, which joins a function that is
// called from one place into its caller, frames and all, where a frame
// may have at most 1 KiB of the 8 KiB stack. Elsewhere the compiler
// decides, as for any function.
#ifndef MAP2TBL_OWN_FRAME_HPP
#define MAP2TBL_OWN_FRAME_HPP

#ifdef MAP2TBL_DOS
#define MAP2TBL_OWN_FRAME [[gnu::noinline]]
#else
#define MAP2TBL_OWN_FRAME
#endif

#endif
